// Finding a section by its names: in one record, the topic among the record's topics and the
// sub-heading among that topic's sub-headings, each by the same name, else by the name with
// letter case and accents folded (as the find rule folds them); and across the database, every
// topic and sub-heading name that some record has, to choose from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/database.h"
#include "datafile/finder.h"

namespace gazette::datafile {

// A section as the record's menus offer it: the entries of the topic and sub-topic menus and
// the names as the record writes them.
struct SectionPlace {
  std::int16_t topicEntry = 0;
  std::int16_t subHeadEntry = 0;
  std::string topic;
  std::string subHead;
};

// The section of index entry `entry`'s record whose names are `topic` and `subHead`: the first
// topic that equals it, else the first equal once folded; then its sub-heading alike. nullopt
// when the record has no such topic or sub-heading.
std::optional<SectionPlace> FindSection(const Database& database, int entry, std::string_view topic,
                                        std::string_view subHead);

// Every topic some record of the files at hand has, in the order first met in index order;
// with `topic`, every sub-heading of that topic, alike.
std::vector<std::string> TopicsInDatabase(const Database& database, SearchedFiles files);
std::vector<std::string> SubHeadsInDatabase(const Database& database, SearchedFiles files,
                                            std::string_view topic);

}  // namespace gazette::datafile
