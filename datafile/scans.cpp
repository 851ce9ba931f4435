// The topic, sub-topic and page scans over a record, read through the line reader.
#include "datafile/scans.h"

#include <algorithm>
#include <string>

#include "datafile/line_kinds.h"
#include "datafile/line_reader.h"

namespace gazette::datafile {
namespace {

std::int16_t Width(std::size_t length, int cap) {
  return static_cast<std::int16_t>(std::min<std::size_t>(length, static_cast<std::size_t>(cap)));
}

}  // namespace

void ScanTopics(LineReader& reader, std::string_view country, std::int32_t position,
                TopicTable& out) {
  out.TopicLast = -1;
  out.TopicWidth = 0;
  if (position < 1) return;
  std::int32_t readPos = position;
  std::string lastListed;  // starts empty, so a first header line with an empty topic is not listed
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (!IsHeaderLine(*line)) continue;
    if (!BeginsWithCountry(*line, country)) break;
    const std::string_view topic = HeaderTopic(*line, country.size());
    if (topic == lastListed) continue;
    // the menu has a row for each of 23 topics and no more; further topics are not offered
    if (out.TopicLast >= format::kMaxTopics - 1) break;
    ++out.TopicLast;
    out.TopicName[static_cast<std::size_t>(out.TopicLast)] = topic;
    out.TopicWidth = std::max(out.TopicWidth, Width(topic.size(), format::kMaxTopicWidth));
    lastListed = topic;
  }
  // the window's title is the country name, and it always fits
  out.TopicWidth = std::max(out.TopicWidth, Width(country.size(), format::kMaxTopicWidth));
}

void ScanSubHeads(LineReader& reader, std::string_view country, std::int32_t position,
                  std::string_view topic, SubHeadTable& out) {
  out.SubHeadLast = -1;
  out.SubHeadWidth = 0;
  if (position < 1) return;
  std::int32_t readPos = position;
  bool TopicFound = false;
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (IsHeaderLine(*line)) {
      // a header line of another country ends the record, as in the topic scan: the next
      // record's first topic may have the same text and must not add its sub-headings here
      if (!BeginsWithCountry(*line, country)) break;
      if (HeaderTopic(*line, country.size()) == topic) {
        TopicFound = true;
      } else if (TopicFound) {
        break;
      }
      continue;
    }
    if (!TopicFound || !EndsWithColon(*line)) continue;
    if (out.SubHeadLast >= format::kMaxSubHeads - 1) break;
    ++out.SubHeadLast;
    const std::string_view name = SubHeadingName(*line);
    out.SubHeadName[static_cast<std::size_t>(out.SubHeadLast)] = name;
    out.SubHeadWidth = std::max(out.SubHeadWidth, Width(name.size(), format::kMaxSubHeadWidth));
  }
}

void ScanPage(LineReader& reader, std::string_view country, std::int32_t position,
              std::string_view topic, std::string_view subHead, PageTable& out) {
  out.PageLast = -1;
  out.PageWidth = 0;
  if (position < 1) return;
  const std::string H = ":" + std::string(country) + " " + std::string(topic);
  const std::string S = std::string(subHead) + ":";
  const auto add = [&out](std::string_view line) {
    const std::string_view text = TrimSpaces(line).substr(0, format::kMaxPageWidth);
    ++out.PageLast;
    out.PageLine[static_cast<std::size_t>(out.PageLast)] = text;
    out.PageWidth = std::max(out.PageWidth, static_cast<std::int16_t>(text.size()));
  };
  std::int32_t readPos = position;
  bool TopicFound = false;
  bool InSection = false;
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (out.PageLast >= format::kMaxPageLines - 1)
      break;  // the table is full; the rest is not shown
    // any line ending in ":" ends the section, a header line of the form ":END:" included
    if (EndsWithColon(*line) && TopicFound) {
      if (InSection) break;
      if (*line == S) {
        InSection = true;
        add(*line);
      }
      continue;
    }
    if (IsHeaderLine(*line)) {
      // header lines inside the section are passed over and do not end it
      if (*line == H) TopicFound = true;
      continue;
    }
    if (InSection && !IsBlankLine(*line)) add(*line);
  }
}

}  // namespace gazette::datafile
