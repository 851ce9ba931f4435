// The browser's main program: colour scheme, title screen, data files and index, the country
// list, and the end of the run with the title screen shown again.
#pragma once

namespace gazette::browser {

// Runs the whole program on the installed backend; ends the process (status 0 after Esc in the
// country list).
[[noreturn]] void RunGazette();

// The file numbers and names of the two data files.
constexpr int kDiskAFileNo = 1;
constexpr int kDiskBFileNo = 3;
constexpr const char* kDiskAFileName = "worlda-k.txt";
constexpr const char* kDiskBFileName = "worldl-z.txt";

}  // namespace gazette::browser
