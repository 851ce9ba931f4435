// The profile codes of a database's index entries, from world92.cod beside its index, so that a
// country can be followed from one edition to another even when its name changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/country_index.h"

namespace gazette::datafile {

// The code of each entry of `index` (entry i at i), looked up by the entry's name among the
// file's lines; "" for an entry the file does not name. Empty when the folder has no such file,
// or it cannot be read. Reads at most what 301 entries of the longest names can take.
std::vector<std::string> ReadProfileCodes(const std::filesystem::path& folder,
                                          const CountryIndex& index);

}  // namespace gazette::datafile
