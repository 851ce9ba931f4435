// Periods of the calendar, and the history grouped by them.
#include "tools/shelf/shelf_plan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace gazette::tools {
namespace {

// Turns dates written as text into period names and groups commits under them. PlanPeriods sends
// each commit it keeps through PeriodOf, which has ReadDate check the date and then cuts the key
// from the text, works out the quarter, or asks IsoWeek. ReadDate also refuses well-formed text
// that names no calendar day, such as 2021-02-30.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t j = starts[i]; j < starts[i] + lengths[i]; ++j) {
      if (text[j] < '0' || text[j] > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (text[j] - '0');
    }
  }
  const std::chrono::year_month_day date{std::chrono::year(parts[0]),
                                         std::chrono::month(static_cast<unsigned>(parts[1])),
                                         std::chrono::day(static_cast<unsigned>(parts[2]))};
  if (!date.ok()) return std::nullopt;
  return date;
}

// ISO 8601: weeks start on Monday, and week 1 is the one with the year's first Thursday.
std::string IsoWeek(const std::chrono::year_month_day& date) {
  using namespace std::chrono;
  const sys_days day(date);
  const weekday wd(day);
  // The week belongs to the year of its Thursday. Friday 2021-01-01 has ISO weekday 5, so the step
  // is 3 - 4 = -1 day, to 2020-12-31; that lies 365 days after 1 January 2020, and 365 / 7 + 1
  // gives 2020-W53.
  const sys_days thursday = day + days(3 - (static_cast<int>(wd.iso_encoding()) - 1));
  const year isoYear = year_month_day(thursday).year();
  const sys_days firstDay{isoYear / January / 1};
  const int week = static_cast<int>((thursday - firstDay).count() / 7) + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(isoYear), week);
  return text;
}

}  // namespace

std::optional<Every> ParseEvery(std::string_view text) {
  for (Every every : {Every::kYear, Every::kQuarter, Every::kMonth, Every::kWeek}) {
    // Matching against EveryName keeps both directions in agreement. The match is exact, so "Year"
    // is refused.
    if (text == EveryName(every)) return every;
  }
  return std::nullopt;
}

std::string_view EveryName(Every every) {
  switch (every) {
    case Every::kYear: return "year";
    case Every::kQuarter: return "quarter";
    case Every::kMonth: return "month";
    case Every::kWeek: return "week";
  }
  return "year";
}

bool IsDate(std::string_view text) { return ReadDate(text).has_value(); }

std::string PeriodOf(std::string_view date, Every every) {
  const auto day = ReadDate(date);
  // Text that is no date becomes its own key, so equal unreadable dates still share one period.
  if (!day) return std::string(date);
  const std::string year(date.substr(0, 4));
  const unsigned month = static_cast<unsigned>(day->month());
  switch (every) {
    case Every::kYear: return year;
    // Counting months from 0 keeps March in Q1 (2 / 3 + 1 = 1) and puts April in Q2 (3 / 3 + 1 =
    // 2).
    case Every::kQuarter: return year + "-Q" + std::to_string((month - 1) / 3 + 1);
    case Every::kMonth: return std::string(date.substr(0, 7));
    case Every::kWeek: return IsoWeek(*day);
  }
  return year;
}

std::vector<Period> PlanPeriods(const std::vector<CommitInfo>& editions, Every every,
                                std::string_view since) {
  std::map<std::string, Period> byKey;
  for (const CommitInfo& commit : editions) {
    // dates compare as text, being written with fixed widths
    if (!since.empty() && commit.date < since) continue;
    const std::string key = PeriodOf(commit.date, every);
    // The first commit of a key creates its period here. The map's text order is also time order
    // for dated keys, as their parts have fixed widths.
    Period& period = byKey[key];
    period.key = key;
    period.newestFirst.push_back(commit);
  }
  std::vector<Period> periods;
  for (auto& [key, period] : byKey) {
    // the history is sorted by time, which is not the order of the dates across time zones
    std::stable_sort(period.newestFirst.begin(), period.newestFirst.end(),
                     [](const CommitInfo& a, const CommitInfo& b) { return a.time > b.time; });
    periods.push_back(std::move(period));
  }
  return periods;
}

}  // namespace gazette::tools
