// Fuzz target for the importer's way from a profile document to data text. The input is the
// JSON text of one profile, "Fuzzland"; a second country of a name as long, "Fuzzmore", follows
// it with one topic named as Fuzzland's last, so that the two records would run together if
// the layout let them. Whatever the document, valid JSON must give a database the checker
// passes whole: no line of the wrong kind, no name or page past its limit, every section
// reachable. Text that is not JSON must be refused with the importer's error, nothing else.
// Whatever the importer says of it (the error, each rewrite that -v lists) reaches a terminal
// as text: no control byte in either character set.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/check/data_check.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"
#include "tools/common/shown_text.h"
#include "tools/common/tool_error.h"
#include "tools/import/data_layout.h"
#include "tools/import/profile.h"
#include "tools/import/record_fit.h"

namespace {

// `message` as the tools print it holds no byte a terminal would act on.
void CheckShown(const std::string& message) {
  using namespace gazette::tools;
  for (const Charset charset : {Charset::kUtf8, Charset::kAscii}) {
    const std::string shown = ForTerminal(message, charset);
    for (const char c : shown) {
      const auto code = static_cast<unsigned char>(c);
      gazette::fuzz::Check(code >= 32 || code == '\n', "a control byte in a message");
      gazette::fuzz::Check(code != 127, "DEL in a message");
      gazette::fuzz::Check(charset == Charset::kUtf8 || code < 128, "a byte past ASCII");
    }
    // C1 controls in UTF-8 are U+0080 to U+009F: the lead byte 0xC2 before 0x80..0x9F
    for (std::size_t i = 0; charset == Charset::kUtf8 && i + 1 < shown.size(); ++i) {
      const auto lead = static_cast<unsigned char>(shown[i]);
      const auto next = static_cast<unsigned char>(shown[i + 1]);
      gazette::fuzz::Check(!(lead == 0xC2 && next < 0xA0), "a C1 control in a message");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette::tools;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  Profile first{"fl", "Fuzzland", {}, {}};
  try {
    first.topics = TopicsFromJson(json, &first.rewrites);
  } catch (const ToolError& error) {
    CheckShown(error.what());  // the parser's words hold the document's bytes
    return 0;                  // not a JSON document
  }
  for (const Rewrite& rewrite : first.rewrites)
    CheckShown(EscapedInText(rewrite.where) + ": " + EscapedInText(rewrite.what));
  FitProfile(first);
  if (first.topics.empty()) return 0;  // left out of the package, as the importer leaves it
  Profile second{
      "fm", "Fuzzmore", {{first.topics.back().name, {{"Note", {"the next record"}}}}}, {}};
  FitProfile(second);
  std::vector<Profile> profiles{first, second};
  const Database db = LayOut(profiles);
  const CheckResult result = CheckDataSet(MakeDataSet(db.index, db.ak.bytes, db.lz.bytes));
  for (const Problem& problem : result.problems) {
    std::fprintf(stderr, "%s\n", FormatProblem(problem).c_str());
  }
  gazette::fuzz::Check(result.problems.empty(), "the imported profile breaks the data format");
  return 0;
}
