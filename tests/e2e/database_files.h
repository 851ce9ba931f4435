// The names of a database's three files, and the builder of the bytes of a small database made
// up in a test, for the end-to-end tests.
#pragma once

#include <string_view>

#include "tests/support/database_builder.h"

namespace gazette::e2e {

inline constexpr std::string_view kDiskAFile = "worlda-k.txt";
inline constexpr std::string_view kDiskBFile = "worldl-z.txt";
inline constexpr std::string_view kIndexFile = "world92.ndx";

using testing_support::CountryRecord;
using testing_support::Database;
using testing_support::DataFileBuilder;
using testing_support::DataText;
using testing_support::IndexBytes;
using testing_support::IndexEntry;
using testing_support::MakeDatabase;
using testing_support::SimpleCountry;

}  // namespace gazette::e2e
