// Each step reads the section from the other edition's own database, through the lookup that
// follows a country by its profile code; a section it lacks gives the page that says so.
#include "browser/edition_steps.h"

#include <span>

#include "browser/page_changes.h"

namespace gazette::browser {
namespace {

std::span<const std::string> Lines(const datafile::PageTable& page) {
  return {page.PageLine.data(), static_cast<std::size_t>(page.PageLast + 1)};
}

}  // namespace

EditionSteps::EditionSteps(datafile::EditionSet& editions, std::size_t edition, int entry,
                           std::string_view topic, std::string_view subHead,
                           const datafile::PageTable& opened)
    : editions_(editions),
      opened_(edition),
      shown_(edition),
      key_(editions.KeyOf(edition, entry, topic, subHead)),
      openedPage_(opened),
      changed_(static_cast<std::size_t>(opened.PageLast + 1), false) {}

bool EditionSteps::Step(int direction) {
  if (editions_.Count() == 0 || (direction < 0 && shown_ == 0) ||
      (direction > 0 && shown_ + 1 >= editions_.Count())) {
    return false;
  }
  const datafile::PageTable before = Page();
  shown_ = direction < 0 ? shown_ - 1 : shown_ + 1;
  if (shown_ != opened_ && !editions_.ReadSection(shown_, key_, page_)) {
    datafile::MissingSectionPage(openedPage_.PageLine[0], Date(), page_);
  }
  changed_ = ChangedLines(Lines(before), Lines(Page()));
  stepped_ = true;
  return true;
}

}  // namespace gazette::browser
