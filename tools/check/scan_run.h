// Every record checked on its own: its limits and end, and the browser's own three scans run over
// it in one walk (datafile/record_walk.h), each result held against what the record holds: a
// menu that lists something else, or a page that is not found or shows other lines, is reported.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "datafile/database.h"
#include "tools/check/record_model.h"
#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

struct RecordOutcome {
  std::vector<Problem> shape;  // of the records' limits and ends (record_rules.h)
  std::vector<Problem> scans;  // of the scans
  int topics = 0;              // topic runs of the records read
  int subHeads = 0;            // sub-heading lines under them
  bool scansRun = false;       // false when the data files were not on disk
};

struct WalkedRecord;

// The walks of the records, in threads of their own while the survey reads on: each record is
// walked as soon as the survey finds its first header line, and what the walk gives is kept, in
// brief, until the record's model is read. The data files are opened from their paths for the run
// (only files that are present, so none is created); no record is walked when a data file has no
// path to read it from.
class RecordWalks {
 public:
  explicit RecordWalks(const DataSet& data);
  ~RecordWalks();
  RecordWalks(const RecordWalks&) = delete;
  RecordWalks& operator=(const RecordWalks&) = delete;

  // From the survey's thread (RecordOpened).
  void Start(const RecordBounds& record);

  // Once the survey has ended: waits for the walks, then checks every record the survey found, in
  // index order: its limits and its end, and its levels as the browser reads them. Differences
  // that the record rules already explain (a topic that comes again, a sub-heading given twice,
  // more than the menus or the page hold) are not reported twice.
  RecordOutcome Check(const Survey& survey);

 private:
  void Work();
  void Walk(int entry);
  void Wait();

  const DataSet& data_;
  bool scansRun_ = true;
  datafile::Database database_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::deque<int> queue_;  // entries whose records wait for a walk
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;  // workers waiting for a record
  bool closing_ = false;
  std::vector<std::unique_ptr<WalkedRecord>> walked_;  // by entry; null: not walked, or failed
  std::vector<std::uint8_t> failed_;  // by entry: its walk stopped on a read (a byte each: threads)
};

}  // namespace gazette::tools
