// Running every rule over a data set and collecting what breaks: the index, then one pass over
// each data file for its lines, the places of the records, their models and the header lines
// outside them, while the records are walked with the browser's scans beside it.
#include "tools/check/data_check.h"

#include "tools/check/index_rules.h"
#include "tools/check/record_model.h"
#include "tools/check/record_rules.h"
#include "tools/check/scan_run.h"
#include "tools/check/utf8_hint.h"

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
  RecordWalks walks(data);
  const Survey survey = SurveyData(data, {lines, entries, unknown, result.unlisted},
                                   [&walks](const RecordBounds& record) { walks.Start(record); });
  RecordOutcome records = walks.Check(survey);
  ReportStrayHeaders(data, survey, strays);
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
  for (std::size_t f = 0; f < data.files.size(); ++f) {
    if (const std::int64_t at = survey.files[f].firstUtf8Line; at > 0)
      result.warnings.push_back({data.files[f].name, at, 0, kUtf8Warning});
  }
  return result;
}

}  // namespace gazette::tools
