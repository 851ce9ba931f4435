// One import from start to end: a package read from its source, laid out as the three files,
// written aside in the output folder, checked whole, and put in place only when clean.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/output_files.h"
#include "tools/import/package.h"
#include "tools/import/rewrites.h"

namespace gazette::tools {

// A break the self-check found in the output, with where in the package the line came from
// ("Country / Topic / Field", or "the data").
struct ImportProblem {
  std::string where;
  std::string what;  // as FormatProblem gives it
};

struct ImportResult {
  std::vector<ImportProblem> problems;  // none when the files were put in place
  std::size_t entries = 0;
  int topics = 0;
  int subHeads = 0;
  std::size_t bytes = 0;          // of the three files together
  std::vector<Rewrite> rewrites;  // of the package and of the layout
};

struct ImportProgress {
  ProgressFn profileRead;          // after each profile is read
  std::function<void()> checking;  // before the output is checked
};

// Imports `source` into `outDir` (made when missing). Throws ToolError for a package it cannot
// read or files it cannot write; the folder then keeps what it held, as it does when the check
// finds problems. `notice` hears that the import waits for another writing into the folder, and
// what one that was killed there left and this one set right.
ImportResult ImportPackage(const PackageSource& source, const std::filesystem::path& outDir,
                           const ImportProgress& progress = {}, const Notify& notice = {});

}  // namespace gazette::tools
