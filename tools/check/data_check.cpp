// Running every rule over a data set and collecting what breaks.
#include "tools/check/data_check.h"

#include "tools/check/index_rules.h"
#include "tools/check/line_rules.h"
#include "tools/check/record_model.h"
#include "tools/check/record_rules.h"
#include "tools/check/scan_run.h"

namespace gazette::tools {
namespace {

void Append(std::vector<Problem>& to, std::vector<Problem> from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

CheckResult CheckDataSet(const DataSet& data) {
  CheckResult result;
  result.entries = static_cast<int>(data.index.entries.size());
  Append(result.problems, CheckIndexEntries(data));
  Append(result.problems, CheckLines(data));
  RecordModel model = BuildRecords(data);
  Append(result.problems, std::move(model.problems));
  Append(result.problems, CheckRecords(data, model));
  for (const Record& record : model.records) {
    result.topics += static_cast<int>(record.topics.size());
    for (const TopicRun& run : record.topics)
      result.subHeads += static_cast<int>(run.sections.size());
  }
  result.scansRun = RunScans(data, model, result.problems);
  SortProblems(result.problems);
  return result;
}

}  // namespace gazette::tools
