// Running the topic, sub-topic and page scans of the browser and comparing their tables.
#include "tools/check/scan_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_set>

#include "browser/datafile/line_reader.h"
#include "browser/datafile/menu_tables.h"
#include "browser/datafile/scans.h"
#include "platform/files.h"

namespace gazette::tools {
namespace {

// Files 1 and 3 open for the time of the run; DataFileNo as it was afterwards.
class OpenDataFiles {
 public:
  explicit OpenDataFiles(const DataSet& data) : savedFileNo_(browser::DataFileNo()) {
    for (const DataFile& file : data.files) {
      platform::CloseFile(file.fileNo);
      if (file.present) platform::OpenBinary(file.path.string(), file.fileNo);
    }
    fileNos_ = {data.files[0].fileNo, data.files[1].fileNo};
  }
  ~OpenDataFiles() {
    for (const int fileNo : fileNos_) platform::CloseFile(fileNo);
    browser::DataFileNo() = savedFileNo_;
  }
  OpenDataFiles(const OpenDataFiles&) = delete;
  OpenDataFiles& operator=(const OpenDataFiles&) = delete;

 private:
  std::int16_t savedFileNo_;
  std::array<int, 2> fileNos_{};
};

template <typename Table>
std::vector<std::string_view> Used(const Table& table, std::int16_t last) {
  std::vector<std::string_view> used;
  for (std::int16_t i = 0; i <= last && i < static_cast<std::int16_t>(table.size()); ++i) {
    used.emplace_back(table[static_cast<std::size_t>(i)]);
  }
  return used;
}

std::string List(const std::vector<std::string_view>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size() && i < 4; ++i)
    text += (i ? ", " : "") + Quote(items[i], 30);
  if (items.size() > 4) text += ", ... (" + std::to_string(items.size()) + ")";
  return text.empty() ? "nothing" : text;
}

// The first place where two lists differ, 1-based, for the report.
std::size_t FirstDifference(const std::vector<std::string_view>& a,
                            const std::vector<std::string_view>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i + 1;
}

class Run {
 public:
  Run(const DataSet& data, std::vector<Problem>& problems) : data_(data), problems_(problems) {}

  void Record(const struct Record& record) {
    const DataFile& file = data_.files[static_cast<std::size_t>(record.file)];
    const IndexEntry& entry = data_.index.entries[static_cast<std::size_t>(record.entry)];
    const std::string& name = entry.name;
    const std::int32_t position = format::RecordPosition(entry.position);
    browser::DataFileNo() = static_cast<std::int16_t>(file.fileNo);

    browser::TopicTable topics;
    browser::ScanTopics(name, position, topics);
    std::vector<std::string_view> expected;
    for (const TopicRun& run : record.topics) expected.push_back(run.topic);
    if (expected.size() > static_cast<std::size_t>(format::kMaxTopics))
      expected.resize(format::kMaxTopics);
    const std::vector<std::string_view> listed = Used(topics.TopicName, topics.TopicLast);
    if (listed != expected) {
      Report(file, record.firstHeader,
             "the topic menu of " + Quote(name) + " lists " + List(listed) +
                 ", but its header lines give " + List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenTopics;
    for (std::size_t t = 0; t < listed.size(); ++t) {
      const TopicRun& run = record.topics[t];
      if (!seenTopics.insert(run.topic).second) continue;  // a later run cannot be reached
      SubHeads(file, name, position, run);
    }
  }

 private:
  void SubHeads(const DataFile& file, const std::string& name, std::int32_t position,
                const TopicRun& run) {
    browser::SubHeadTable subHeads;
    browser::ScanSubHeads(name, position, run.topic, subHeads);
    std::vector<std::string_view> expected;
    for (const SectionModel& section : run.sections) expected.push_back(section.name);
    if (expected.size() > static_cast<std::size_t>(format::kMaxSubHeads)) {
      expected.resize(format::kMaxSubHeads);
    }
    const std::vector<std::string_view> listed = Used(subHeads.SubHeadName, subHeads.SubHeadLast);
    if (listed != expected) {
      const std::size_t at = FirstDifference(listed, expected);
      Report(file, run.line,
             "the sub-topic menu of topic " + Quote(run.topic) + " of " + Quote(name) +
                 " differs from its " + "sections at entry " + std::to_string(at) + ": it lists " +
                 List(listed) + ", the topic holds " + List(expected));
      return;
    }
    std::unordered_set<std::string_view> seenNames;
    for (std::size_t s = 0; s < expected.size(); ++s) {
      const SectionModel& section = run.sections[s];
      if (!seenNames.insert(section.name).second) continue;  // opens the first of that name
      Page(file, name, position, run, section);
    }
  }

  void Page(const DataFile& file, const std::string& name, std::int32_t position,
            const TopicRun& run, const SectionModel& section) {
    browser::PageTable page;
    browser::ScanPage(name, position, run.topic, section.name, page);
    const std::vector<std::string_view> shown = Used(page.PageLine, page.PageLast);
    std::vector<std::string_view> expected = section.page;
    if (expected.size() > static_cast<std::size_t>(format::kMaxPageLines)) {
      expected.resize(format::kMaxPageLines);
    }
    if (shown.empty()) {
      Report(file, section.line,
             "the page scan does not find the section " + Quote(section.name) + " of topic " +
                 Quote(run.topic) + " of " + Quote(name));
    } else if (shown != expected) {
      const std::size_t at = FirstDifference(shown, expected);
      Report(file, section.line,
             "the page of " + Quote(section.name) + " (topic " + Quote(run.topic) + " of " +
                 Quote(name) + ") shows other lines than the section, from its line " +
                 std::to_string(at) + ": " +
                 (at <= shown.size() ? Quote(shown[at - 1]) : std::string("nothing")));
    }
  }

  void Report(const DataFile& file, std::size_t line, std::string what) {
    problems_.push_back({file.name, static_cast<std::int64_t>(line + 1), 0, std::move(what)});
  }

  const DataSet& data_;
  std::vector<Problem>& problems_;
};

// One worker's problems through a pipe, a line each: file number, line, what. The texts are
// quoted where they hold data bytes, so none holds a line feed.
std::string Serialize(const std::vector<Problem>& problems, const DataSet& data) {
  std::string text;
  for (const Problem& problem : problems) {
    text += problem.file == data.files[0].name ? "0 " : "1 ";
    text += std::to_string(problem.line) + " " + problem.what + "\n";
  }
  return text;
}

void Deserialize(std::string_view text, const DataSet& data, std::vector<Problem>& problems) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t space = line.find(' ', 2);
    if (line.size() < 4 || space == std::string_view::npos) continue;
    const DataFile& file = data.files[line[0] == '0' ? 0 : 1];
    problems.push_back({file.name, std::atoll(std::string(line.substr(2, space - 2)).c_str()), 0,
                        std::string(line.substr(space + 1))});
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// Each page scan reads its record again from the start, so the run costs far more than one
// pass over the data; several processes share the records, since the line reader's state is
// one per process. A worker that cannot be started leaves its records to this process.
void RunInWorkers(const DataSet& data, const RecordModel& model, std::size_t workers,
                  std::vector<Problem>& problems) {
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
  };
  std::vector<Worker> started;
  std::vector<std::size_t> leftOver;
  for (std::size_t w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      leftOver.push_back(w);
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      int status = 0;
      try {
        std::vector<Problem> found;
        Run run(data, found);
        for (std::size_t r = w; r < model.records.size(); r += workers)
          run.Record(model.records[r]);
        status = WriteAll(fds[1], Serialize(found, data)) ? 0 : 2;
      } catch (...) {
        status = 3;
      }
      _exit(status);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      leftOver.push_back(w);
      continue;
    }
    started.push_back({pid, fds[0]});
  }
  for (const Worker& worker : started) {
    const std::string output = ReadAll(worker.fd);
    close(worker.fd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    Deserialize(output, data, problems);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      problems.push_back({data.files[0].name, 0, 0, "the scan run stopped before its end"});
    }
  }
  Run run(data, problems);
  for (const std::size_t w : leftOver) {
    for (std::size_t r = w; r < model.records.size(); r += workers) run.Record(model.records[r]);
  }
}

}  // namespace

bool RunScans(const DataSet& data, const RecordModel& model, std::vector<Problem>& problems) {
  for (const DataFile& file : data.files) {
    if (file.present && file.path.empty()) return false;
  }
  OpenDataFiles open(data);
  // a small database is quicker in one process than the cost of starting others
  constexpr std::size_t kRecordsPerWorker = 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min({cores, std::size_t{8}, model.records.size() / kRecordsPerWorker});
  if (workers > 1) {
    RunInWorkers(data, model, workers, problems);
  } else {
    Run run(data, problems);
    for (const Record& record : model.records) run.Record(record);
  }
  return true;
}

}  // namespace gazette::tools
