// A small file's bytes read whole: the codes file beside an index, a list of names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace gazette::datafile {

// The first `limit` bytes of the regular file at `path` (all of it when it is shorter); nullopt
// when it does not exist, is not a regular file or cannot be read.
std::optional<std::string> ReadFileBytes(
    const std::filesystem::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace gazette::datafile
