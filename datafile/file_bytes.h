// A small file's bytes read whole: the codes file beside an index, a list of names, a profile.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace gazette::datafile {

// Why ReadFileBytes gave nothing.
struct FileBytesFailure {
  enum class Step { kOpen, kNotRegular, kRead };
  Step step = Step::kOpen;
  int error = 0;  // errno of the open or the read that failed; 0 for kNotRegular
};

// The first `limit` bytes of the regular file at `path` (all of it when it is shorter); nullopt
// when it does not exist, is not a regular file or cannot be read, and then `failure` (when
// given) says which. Opened without waiting, so that a FIFO is refused, not waited on.
std::optional<std::string> ReadFileBytes(
    const std::filesystem::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max(),
    FileBytesFailure* failure = nullptr);

}  // namespace gazette::datafile
