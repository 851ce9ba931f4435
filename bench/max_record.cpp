// The largest record the data format allows, written line by line to a data file.
#include "bench/max_record.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "datafile/format.h"
#include "datafile/index_file.h"

namespace gazette::bench {
namespace {

constexpr int kTopics = format::kMaxTopics;
constexpr int kSubHeads = format::kMaxSubHeads;
constexpr int kBodyLines = format::kMaxPageLines - 1;  // a page holds its sub-heading line too
// 195 bytes with the carriage return, then the line feed
constexpr int kLineChars = static_cast<int>(format::kMaxLineBytes);
constexpr int kNameChars = format::kMaxTopicWidth;  // country names and topics
constexpr int kSubHeadChars = format::kMaxSubHeadWidth;

// `text` filled up to `width` characters with a repeating letter run.
std::string Padded(std::string text, std::size_t width) {
  for (char fill = 'a'; text.size() < width;
       fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1)) {
    text += fill;
  }
  text.resize(width);
  return text;
}

// One header line of no record that also ends with ":" closes all three scans.
constexpr std::string_view kClosingLine = ":End of the data file:\r\n";

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

std::string Numbered(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

MaxRecord WriteMaxRecord(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  MaxRecord record;
  record.country = Padded("Maximum Record ", kNameChars);
  const std::string before = "\r\n";  // no record starts at a file's first byte
  record.position = static_cast<std::int32_t>(before.size());

  std::string body;  // the same 500 body lines under every sub-heading: the scans read each anew
  for (int line = 1; line <= kBodyLines; ++line) {
    body += Padded(Numbered("Body line %03d of a section, as long as a line may be, ", line),
                   kLineChars - 1);
    body += ".\r\n";  // a body line never ends with ":"
  }

  std::string out = before;
  for (int topic = 1; topic <= kTopics; ++topic) {
    const std::string topicName = Padded(Numbered("Topic %02d ", topic), kNameChars);
    const std::string header = ":" + record.country + " " + topicName + "\r\n";
    for (int sub = 1; sub <= kSubHeads; ++sub) {
      const std::string subName =
          Padded(Numbered("Sub-heading %03d of topic %02d ", sub, topic), kSubHeadChars);
      out += header;  // a header line may stand again before each sub-heading
      out += subName + ":\r\n";
      out += body;
      if (std::fwrite(out.data(), 1, out.size(), file) != out.size()) {
        std::perror(path.c_str());
        std::exit(1);
      }
      record.bytes += static_cast<std::int64_t>(out.size());
      out.clear();
      record.lastTopic = topicName;
      record.lastSubHead = subName;
    }
  }
  record.bytes -= static_cast<std::int64_t>(before.size());
  if (std::fwrite(kClosingLine.data(), 1, kClosingLine.size(), file) != kClosingLine.size() ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return record;
}

MaxRecord WriteMaxDatabase(const std::string& folder) {
  const MaxRecord record = WriteMaxRecord(folder + "/" + format::kFirstDataFileName);
  WriteFile(folder + "/" + format::kSecondDataFileName, "\r\n" + std::string(kClosingLine));
  WriteFile(
      folder + "/" + format::kIndexFileName,
      datafile::EncodeIndex({{record.country, format::SignedPosition(record.position, false)}}));
  return record;
}

}  // namespace gazette::bench
