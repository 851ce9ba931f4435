// The topic, sub-topic and page scans over a record, a line at a time, and each run alone
// through the line reader.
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

// Every line from the record position through `scan`, up to the line that ends it or the end of
// the data.
template <typename Scan>
void RunAlone(LineReader& reader, std::int32_t position, Scan& scan) {
  std::int32_t readPos = position;
  while (const auto line = reader.ReadDataLine(readPos)) {
    if (!scan.Take(*line)) break;
  }
}

}  // namespace

TopicScan::TopicScan(std::string_view country, TopicTable& out) : country_(country), out_(out) {
  out_.TopicLast = -1;
  out_.TopicWidth = 0;
}

bool TopicScan::Take(std::string_view line) {
  if (!IsHeaderLine(line)) return true;
  if (!BeginsWithCountry(line, country_)) return false;
  const std::string_view topic = HeaderTopic(line, country_.size());
  if (topic == lastListed_) return true;
  // the menu has a row for each of 23 topics and no more; further topics are not offered
  if (out_.TopicLast >= format::kMaxTopics - 1) return false;
  ++out_.TopicLast;
  out_.TopicName[static_cast<std::size_t>(out_.TopicLast)] = topic;
  out_.TopicWidth = std::max(out_.TopicWidth, Width(topic.size(), format::kMaxTopicWidth));
  lastListed_ = topic;
  return true;
}

void TopicScan::Finish() {
  // the window's title is the country name, and it always fits
  out_.TopicWidth = std::max(out_.TopicWidth, Width(country_.size(), format::kMaxTopicWidth));
}

SubHeadScan::SubHeadScan(std::string_view country, std::string_view topic, SubHeadTable& out)
    : country_(country), topic_(topic), out_(out) {
  out_.SubHeadLast = -1;
  out_.SubHeadWidth = 0;
}

bool SubHeadScan::Take(std::string_view line) {
  if (IsHeaderLine(line)) {
    // a header line of another country ends the record, as in the topic scan: the next
    // record's first topic may have the same text and must not add its sub-headings here
    if (!BeginsWithCountry(line, country_)) return false;
    if (HeaderTopic(line, country_.size()) == topic_) {
      TopicFound = true;
    } else if (TopicFound) {
      return false;
    }
    return true;
  }
  if (!TopicFound || !EndsWithColon(line)) return true;
  if (out_.SubHeadLast >= format::kMaxSubHeads - 1) return false;
  ++out_.SubHeadLast;
  const std::string_view name = SubHeadingName(line);
  out_.SubHeadName[static_cast<std::size_t>(out_.SubHeadLast)] = name;
  out_.SubHeadWidth = std::max(out_.SubHeadWidth, Width(name.size(), format::kMaxSubHeadWidth));
  return true;
}

PageScan::PageScan(std::string_view country, std::string_view topic, std::string_view subHead,
                   PageTable& out)
    : H(":" + std::string(country) + " " + std::string(topic)),
      S(SectionLineOf(subHead)),
      out_(out) {
  out_.PageLast = -1;
  out_.PageWidth = 0;
}

void PageScan::Add(std::string_view line) {
  const std::string_view text = TrimSpaces(line).substr(0, format::kMaxPageWidth);
  ++out_.PageLast;
  out_.PageLine[static_cast<std::size_t>(out_.PageLast)] = text;
  out_.PageWidth = std::max(out_.PageWidth, static_cast<std::int16_t>(text.size()));
}

bool PageScan::Take(std::string_view line) {
  if (out_.PageLast >= format::kMaxPageLines - 1) return false;  // full; the rest is not shown
  // any line ending in ":" ends the section, a header line of the form ":END:" included
  if (EndsWithColon(line) && TopicFound) {
    if (InSection) return false;
    if (line == S) {
      InSection = true;
      Add(line);
    }
    return true;
  }
  if (IsHeaderLine(line)) {
    // header lines inside the section are passed over and do not end it
    if (line == H) TopicFound = true;
    return true;
  }
  if (InSection && !IsBlankLine(line)) Add(line);
  return true;
}

std::string SectionLineOf(std::string_view subHead) { return std::string(subHead) + ":"; }

void ShowSubHeadingAlone(std::string_view subHead, PageTable& out) {
  const std::string line = SectionLineOf(subHead);
  out.PageLine[0] = TrimSpaces(line).substr(0, format::kMaxPageWidth);
  out.PageLast = 0;
  out.PageWidth = static_cast<std::int16_t>(out.PageLine[0].size());
}

void ScanTopics(LineReader& reader, std::string_view country, std::int32_t position,
                TopicTable& out) {
  TopicScan scan(country, out);
  if (position < 1) return;
  RunAlone(reader, position, scan);
  scan.Finish();
}

void ScanSubHeads(LineReader& reader, std::string_view country, std::int32_t position,
                  std::string_view topic, SubHeadTable& out) {
  SubHeadScan scan(country, topic, out);
  if (position < 1) return;
  RunAlone(reader, position, scan);
}

void ScanPage(LineReader& reader, std::string_view country, std::int32_t position,
              std::string_view topic, std::string_view subHead, PageTable& out) {
  PageScan scan(country, topic, subHead, out);
  if (position < 1) return;
  RunAlone(reader, position, scan);
}

}  // namespace gazette::datafile
