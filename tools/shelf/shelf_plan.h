// Which commits of the history make the shelf's editions: the history cut into periods (years,
// quarters, months or ISO weeks), and in each the editions to try, newest first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/shelf/git_repository.h"

namespace gazette::tools {

enum class Every { kYear, kQuarter, kMonth, kWeek };

// "year", "quarter", "month", "week"; nullopt for anything else.
std::optional<Every> ParseEvery(std::string_view text);
std::string_view EveryName(Every every);

// The period a date (YYYY-MM-DD) falls in: "2021", "2021-Q1", "2021-03", "2021-W09".
std::string PeriodOf(std::string_view date, Every every);

// A date written YYYY-MM-DD that names a day of the calendar.
bool IsDate(std::string_view text);

struct Period {
  std::string key;                      // as PeriodOf gives it
  std::vector<CommitInfo> newestFirst;  // the commits to try in turn, all with the layout
};

// The periods of `editions` (commits with the package layout, newest first, as the history
// gives them) from `since` on (a date; empty: all), oldest period first.
std::vector<Period> PlanPeriods(const std::vector<CommitInfo>& editions, Every every,
                                std::string_view since);

}  // namespace gazette::tools
