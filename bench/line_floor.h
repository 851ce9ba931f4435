// The floor of any work that reads every line of the data: one memchr pass for line feeds over
// both data files held in memory.
#pragma once

#include <string>
#include <vector>

namespace gazette::bench {

// Both data files of the database in the current folder, whole; empty strings for missing ones.
std::vector<std::string> ReadDataFiles();

// Milliseconds of one memchr pass for line feeds over `files`, the best of a few.
double MemchrFloorMs(const std::vector<std::string>& files);

}  // namespace gazette::bench
