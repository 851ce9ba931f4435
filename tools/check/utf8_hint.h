// Data text that was written in UTF-8, as any editor of today writes it, while the format is
// code page 437: the browser would show "café" as "caf├⌐". Not a break of the format, so the
// checker warns.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/common/data_set.h"
#include "tools/common/problems.h"

namespace gazette::tools {

inline constexpr const char* kUtf8Warning =
    "looks like UTF-8; the data text is code page 437: iconv -f UTF-8 -t CP437//TRANSLIT";

// True when `line` holds a character beyond ASCII and every byte beyond ASCII belongs to a
// well-formed UTF-8 sequence: code page 437 text rarely does both (its accented letters stand
// alone, and its frames and shades run in bytes that cannot follow one another in UTF-8).
bool LooksLikeUtf8(std::string_view line);

// The 1-based number of the first line of `file` that looks like UTF-8; 0 when none does.
std::int64_t FirstUtf8Line(const DataFile& file);

// One warning for each data file that has a line looking like UTF-8, at its first such line:
// what the checker and the indexer print beside their reports.
std::vector<Problem> Utf8Warnings(const DataSet& data);

}  // namespace gazette::tools
