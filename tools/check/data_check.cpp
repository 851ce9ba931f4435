// Running every rule over a data set and collecting what breaks: the index, one pass over each
// data file for its lines and the places of the records, each record on its own with its scans,
// and one more pass for the header lines outside their records.
#include "tools/check/data_check.h"

#include "tools/check/index_rules.h"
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
  result.entries = static_cast<int>(data.index.count);
  Append(result.problems, CheckIndexEntries(data));
  std::vector<Problem> lines, entries, unknown, strays;
  const Survey survey = SurveyData(data, lines, entries, unknown, result.unlisted);
  RecordOutcome records = CheckEveryRecord(data, survey);
  CheckStrayHeaders(data, survey, strays, result.unlisted);
  // at one line, in the order the rules have always been applied
  Append(result.problems, std::move(lines));
  Append(result.problems, std::move(entries));
  Append(result.problems, std::move(records.shape));
  Append(result.problems, std::move(strays));
  Append(result.problems, std::move(unknown));
  Append(result.problems, std::move(records.scans));
  result.topics = records.topics;
  result.subHeads = records.subHeads;
  result.scansRun = records.scansRun;
  SortProblems(result.problems);
  return result;
}

}  // namespace gazette::tools
