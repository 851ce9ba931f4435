// Writing the records, the closing lines and the index entries.
#include "tools/import/data_layout.h"

#include <array>
#include <cstdint>

#include "datafile/line_kinds.h"
#include "tools/common/codes_file.h"
#include "tools/common/tool_error.h"
#include "tools/import/country_names.h"
#include "tools/import/wrap.h"

namespace gazette::tools {
namespace {

void AddLine(DataText& text, std::string_view line, const LineOrigin& origin) {
  text.bytes += line;
  text.bytes += "\r\n";
  text.lines.push_back(origin);
}

std::int32_t RecordOffset(const DataText& text) {
  if (text.bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    throw ToolError("the data text outgrows 32-bit record positions");
  }
  return static_cast<std::int32_t>(text.bytes.size());
}

std::string HeaderLine(const Profile& profile, const Topic& topic) {
  return ":" + profile.name + " " + topic.name;
}

// The sub-topic scan of a record's last topic ends at a header line whose text from character
// n + 3 on (n the country name's length) is another topic; the next country's first header line
// may read so as the same topic (as it does when both names are as long and the topics equal).
bool RunsOn(const Profile& record, const Profile& next) {
  if (record.topics.empty() || next.topics.empty()) return false;
  const std::string line = HeaderLine(next, next.topics.front());
  return datafile::HeaderTopic(line, record.name.size()) == record.topics.back().name;
}

}  // namespace

Database LayOut(std::vector<Profile>& profiles) {
  Database db;
  AddLine(db.ak, "", {});
  AddLine(db.lz, "", {});
  std::array<const Profile*, 2> previous{nullptr, nullptr};  // the last record of each file
  for (std::size_t p = 0; p < profiles.size(); ++p) {
    Profile& profile = profiles[p];
    const bool first = InFirstDataFile(profile.name);
    DataText& text = first ? db.ak : db.lz;
    const Profile*& before = previous[first ? 0 : 1];
    if (before != nullptr && RunsOn(*before, profile)) {
      AddLine(text, kClosingLine, {});
      db.rewrites.push_back({RewriteKind::kRecordSeparated,
                             before->name + " (" + before->code + ")",
                             "its last topic is also the first of " + profile.name});
    }
    before = &profile;
    const std::int32_t offset = RecordOffset(text);
    db.entries.push_back({profile.name, format::SignedPosition(offset, !first)});
    for (std::size_t t = 0; t < profile.topics.size(); ++t) {
      Topic& topic = profile.topics[t];
      AddLine(text, HeaderLine(profile, topic), {static_cast<int>(p), static_cast<int>(t), -1});
      ++db.topics;
      for (std::size_t s = 0; s < topic.sections.size(); ++s) {
        Section& section = topic.sections[s];
        const LineOrigin origin{static_cast<int>(p), static_cast<int>(t), static_cast<int>(s)};
        AddLine(text, section.field + ":", origin);
        WrapFixes fixes;
        for (const std::string& paragraph : section.paragraphs) {
          for (const std::string& line : WrapParagraph(paragraph, format::kMaxPageWidth, &fixes)) {
            AddLine(text, line, origin);
          }
        }
        std::vector<std::string>().swap(section.paragraphs);
        const auto note = [&](int count, RewriteKind kind) {
          for (int i = 0; i < count; ++i) {
            db.rewrites.push_back({kind, DescribeOrigin(profiles, origin), "in its page"});
          }
        };
        note(fixes.indented, RewriteKind::kLineIndented);
        note(fixes.colonEnds, RewriteKind::kLineColonEnd);
        AddLine(text, "", origin);
        ++db.subHeads;
      }
    }
  }
  for (DataText* text : {&db.ak, &db.lz}) {
    if (text->lines.size() == 1) {
      // the browser and the tools count a data file of 10 bytes or fewer as absent; a file that
      // holds no record must still count as the half that is at hand, merely empty
      text->bytes.clear();
      text->lines.clear();
      AddLine(*text, kNoRecordsLine, {});
    }
    AddLine(*text, kClosingLine, {});
  }
  RecordOffset(db.ak);
  RecordOffset(db.lz);
  db.index = datafile::EncodeIndex(db.entries);
  std::vector<CodedName> codes;
  codes.reserve(profiles.size());
  for (std::size_t p = 0; p < profiles.size(); ++p) {
    codes.push_back({profiles[p].code, db.entries[p].name});
  }
  db.codes = EncodeCodes(codes);
  return db;
}

std::string DescribeOrigin(const std::vector<Profile>& profiles, const LineOrigin& origin) {
  if (origin.profile < 0 || static_cast<std::size_t>(origin.profile) >= profiles.size()) {
    return "the lines around the records";
  }
  const Profile& profile = profiles[static_cast<std::size_t>(origin.profile)];
  std::string text = profile.name + " (" + profile.code + ")";
  if (origin.topic < 0 || static_cast<std::size_t>(origin.topic) >= profile.topics.size())
    return text;
  const Topic& topic = profile.topics[static_cast<std::size_t>(origin.topic)];
  text += " / " + topic.name;
  if (origin.section < 0 || static_cast<std::size_t>(origin.section) >= topic.sections.size()) {
    return text;
  }
  return text + " / " + topic.sections[static_cast<std::size_t>(origin.section)].field;
}

}  // namespace gazette::tools
