// Test fixture for the browser's screens: a fresh temporary folder with the data files written
// into it, an index set up in memory, a key script whose every key leaves a copy of the screen as
// it stood when the key was taken, and region pictures of those copies as text and attributes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser/gazette.h"
#include "browser/start_files.h"
#include "browser/state.h"
#include "datafile/line_reader.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "support/database_builder.h"
#include "support/headless_backend.h"
#include "support/test_support.h"

namespace gazette::browser::screens_testing {

using gazette::testing_support::DataFileBuilder;
using gazette::testing_support::Record;
using gazette::testing_support::Section;
using gazette::testing_support::TopicText;
using platform::KeyText;
using platform::Screen;

inline KeyText Ch(char c) { return platform::CharacterKey(c); }

inline const KeyText kUp = platform::ExtendedKey(platform::scan::kUp),
                     kDown = platform::ExtendedKey(platform::scan::kDown),
                     kHome = platform::ExtendedKey(platform::scan::kHome),
                     kPgUp = platform::ExtendedKey(platform::scan::kPgUp),
                     kEnd = platform::ExtendedKey(platform::scan::kEnd),
                     kPgDn = platform::ExtendedKey(platform::scan::kPgDn),
                     kIns = platform::ExtendedKey(platform::scan::kIns),
                     kDel = platform::ExtendedKey(platform::scan::kDel),
                     kLeft = platform::ExtendedKey(platform::scan::kLeft),
                     kRight = platform::ExtendedKey(platform::scan::kRight),
                     kF1 = platform::ExtendedKey(platform::scan::kF1);
inline const KeyText kEsc = Ch(platform::keychar::kEsc), kEnter = Ch(platform::keychar::kEnter);

// The scripted backend, keeping the screen as it stood whenever a key was taken: that is the
// picture the user saw when pressing it. An action may run right after a given key is taken
// (a file appearing while a prompt waits).
class RecordingBackend : public platform::HeadlessBackend {
 public:
  std::optional<KeyText> WaitKey(platform::TimePoint until) override {
    auto key = HeadlessBackend::WaitKey(until);
    if (key) {
      shots_.push_back(platform::TheScreen());
      if (auto action = actions_.find(shots_.size()); action != actions_.end()) action->second();
    }
    return key;
  }
  // The screen when key n (1-based, in script order) was taken.
  const Screen& Shot(std::size_t n) const { return shots_.at(n - 1); }
  std::size_t KeysTaken() const { return shots_.size(); }
  void AfterKey(std::size_t n, std::function<void()> action) { actions_[n] = std::move(action); }

 private:
  std::vector<Screen> shots_;
  std::map<std::size_t, std::function<void()>> actions_;
};

// The cells the screen holds before the list opens: a pattern, so that every restore can be
// checked cell for cell against what lay below.
inline void FillTitlePattern() {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      const auto ch = static_cast<std::uint8_t>('a' + (row * 7 + col) % 26);
      platform::TheScreen().Put(row, col, platform::MakeCell(ch, 0x07));
    }
  }
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseBackend(&backend_);
    platform::ResetConsole();
    FillTitlePattern();
    // the colours start-up leaves for the list
    platform::SetColors(state_.ForeColor, state_.BackColor);
  }
  void TearDown() override {
    platform::CloseAll();
    platform::UseBackend(nullptr);
  }

  void Keys(std::initializer_list<KeyText> keys) {
    for (const auto& key : keys) backend_.Press(key);
  }
  void Repeat(const KeyText& key, int times) {
    for (int i = 0; i < times; ++i) backend_.Press(key);
  }

  // The index: names with their signed record positions.
  void SetIndex(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
    datafile::CountryIndex& index = state_.Data.Index();
    index = datafile::CountryIndex{};
    for (const auto& [name, offset] : entries) {
      ++index.CountryLast;
      index.CountryName[static_cast<std::size_t>(index.CountryLast)] = name;
      index.CountryOffset[static_cast<std::size_t>(index.CountryLast)] = offset;
    }
  }
  // Names only, all at position 1 of worlda-k.txt.
  void SetNames(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (const auto& name : names) entries.emplace_back(name, 1);
    SetIndex(entries);
  }

  // Opens both data files and notes which are at hand, as start-up does.
  void OpenDataFiles() {
    platform::CloseAll();
    browser::OpenDataFiles(state_);
  }
  // The state as a run starts with it.
  void ResetState() { state_ = BrowserState{}; }

  // One country in worlda-k.txt, the only entry of the index; both files opened.
  void OneCountry(const std::string& name, const std::vector<TopicText>& topics) {
    DataFileBuilder data;
    const std::int32_t offset = data.Add(Record(name, topics));
    dir_.Write(format::kFirstDataFileName, data.Text());
    SetIndex({{name, offset}});
    OpenDataFiles();
  }

  static std::string Text(const Screen& screen, int top, int left, int bottom, int right) {
    return platform::ScreenText(screen,
                                {.top = top, .left = left, .bottom = bottom, .right = right});
  }
  static std::string Attrs(const Screen& screen, int top, int left, int bottom, int right) {
    return platform::ScreenAttrs(screen,
                                 {.top = top, .left = left, .bottom = bottom, .right = right});
  }
  static const Screen& Now() { return platform::TheScreen(); }
  // The whole screen, cells and attributes, as in `expected`.
  static void ExpectWholeScreen(const Screen& shown, const Screen& expected) {
    EXPECT_EQ(Text(shown, 1, 1, 25, 80), Text(expected, 1, 1, 25, 80));
    EXPECT_EQ(Attrs(shown, 1, 1, 25, 80), Attrs(expected, 1, 1, 25, 80));
  }

  testing_support::TempDir dir_;
  RecordingBackend backend_;
  BrowserState state_;  // the run's state, handed to the level under test
  testing_support::CatchProgramEnd exitCatcher_;
};

// Text helpers for expected pictures.
inline std::string Repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
inline std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}
// `prefix` and the numbers first to first + count - 1, each written with at least `digits` digits:
// "Item 01", "Item 02", …
inline std::vector<std::string> NumberedTexts(std::string_view prefix, int first, int count,
                                              int digits) {
  std::vector<std::string> texts;
  char number[16];
  for (int i = first; i < first + count; ++i) {
    std::snprintf(number, sizeof number, "%0*d", digits, i);
    texts.push_back(std::string(prefix) + number);
  }
  return texts;
}
// Rows joined by line feeds, as the region pictures are.
inline std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? "\n" : "") + rows[i];
  return out;
}
// A region of one repeated piece: a blank, or one attribute.
inline std::string Block(std::string_view attr, int rows, int cols) {
  std::vector<std::string> lines(static_cast<std::size_t>(rows), Repeated(attr, cols));
  return Joined(lines);
}

}  // namespace gazette::browser::screens_testing
