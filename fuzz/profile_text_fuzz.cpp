// Fuzz target for the importer's way from a profile document to data text. The input is the
// JSON text of one profile, "Fuzzland"; a second country of a name as long, "Fuzzmore", follows
// it with one topic named as Fuzzland's last, so that the two records would run together if
// the layout let them. Whatever the document, valid JSON must give a database the checker
// passes whole: no line of the wrong kind, no name or page past its limit, every section
// reachable. Text that is not JSON must be refused with the importer's error, nothing else.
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
#include "tools/common/tool_error.h"
#include "tools/import/data_layout.h"
#include "tools/import/profile.h"
#include "tools/import/record_fit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette::tools;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  Profile first{"fl", "Fuzzland", {}, {}};
  try {
    first.topics = TopicsFromJson(json, &first.rewrites);
  } catch (const ToolError&) {
    return 0;  // not a JSON document
  }
  FitProfile(first);
  if (first.topics.empty()) return 0;  // left out of the package, as the importer leaves it
  Profile second{
      "fm", "Fuzzmore", {{first.topics.back().name, {{"Note", {"the next record"}}}}}, {}};
  FitProfile(second);
  const std::vector<Profile> profiles{first, second};
  const Database db = LayOut(profiles);
  const CheckResult result = CheckDataSet(MakeDataSet(db.index, db.ak.bytes, db.lz.bytes));
  for (const Problem& problem : result.problems) {
    std::fprintf(stderr, "%s\n", FormatProblem(problem).c_str());
  }
  gazette::fuzz::Check(result.problems.empty(), "the imported profile breaks the data format");
  return 0;
}
