// A run of gazette-shelf: the history read, an edition picked per period, the missing ones
// imported side by side, one per core, and what happened counted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/shelf/shelf_plan.h"

namespace gazette::tools {

struct ShelfOptions {
  std::filesystem::path clone;
  std::filesystem::path shelf;
  Every every = Every::kYear;
  std::string since;     // YYYY-MM-DD, or empty for the whole history
  unsigned workers = 0;  // imports at once; 0: one per core
};

// What the run tells as it goes.
struct ShelfReport {
  // A commit that did not import, with the importer's message (one line or more).
  std::function<void(const CommitInfo& commit, const std::string& message)> failed;
  // A period left without an edition.
  std::function<void(const std::string& period)> skipped;
  // After each period is done: how many are, of how many, and its edition's date ("" if none).
  std::function<void(std::size_t done, std::size_t total, const std::string& date)> progress;
  // Asked while the imports run, and by each import between its files; true stops the run.
  std::function<bool()> stop;
};

struct ShelfOutcome {
  std::size_t periods = 0;      // that have an edition in the history
  std::size_t made = 0;         // editions imported in this run
  std::size_t kept = 0;         // already on the shelf
  std::size_t skipped = 0;      // periods without an edition that imports
  std::size_t failed = 0;       // commits whose import failed, in this run or an earlier one
  std::size_t otherLayout = 0;  // commits passed over as no package
  std::size_t removed = 0;      // older editions of a period, replaced by its newer one
  bool stopped = false;
};

// Throws ToolError for a clone that is no repository or has no history, a shelf that is no
// folder, and a history without a single commit in the package layout.
ShelfOutcome BuildShelf(const ShelfOptions& options, const ShelfReport& report);

}  // namespace gazette::tools
