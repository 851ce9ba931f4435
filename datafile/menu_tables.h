// The fixed tables the three scans fill and the menus show: topics, sub-headings, page lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "datafile/format.h"

namespace gazette::datafile {

constexpr int kTopicTableSize = 31;  // room beyond the topics the menu shows

struct TopicTable {
  std::array<std::string, kTopicTableSize> TopicName;  // in data order
  std::int16_t TopicLast = -1;                         // -1: none found
  std::int16_t TopicWidth = 0;                         // longest topic, or the name if longer
};

struct SubHeadTable {
  std::array<std::string, format::kMaxSubHeads> SubHeadName;
  std::int16_t SubHeadLast = -1;
  std::int16_t SubHeadWidth = 0;
};

struct PageTable {
  std::array<std::string, format::kMaxPageLines>
      PageLine;  // 0: the sub-heading line; then the body
  std::int16_t PageLast = -1;
  std::int16_t PageWidth = 0;
};

}  // namespace gazette::datafile
