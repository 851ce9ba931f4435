// The browser's files as start-up and the disk prompt open them: numbered files of the file
// services, whose failures end the program with their messages, handed to the browser's database
// object, which does every read after start-up.
#pragma once

#include "browser/state.h"
#include "datafile/country_index.h"
#include "datafile/database.h"

namespace gazette::browser {

// Opens worlda-k.txt and worldl-z.txt as files 1 and 3 (a missing one is created empty), notes
// which are at hand (Disk1Present, Disk2Present: at least 10 bytes) and hands both to the
// browser's database.
void OpenDataFiles(BrowserState& state);

// Files 1 and 3 opened again (by the disk prompt): `data` reads them from now on.
void UseReopenedDataFiles(datafile::Database& data);

// Reads world92.ndx (file 2) from the current folder in one read, as much of it as the tables can
// take; a missing one is created empty and gives an empty index.
void LoadCountryIndex(datafile::CountryIndex& index);

}  // namespace gazette::browser
