// The Settings menu's lists and choices, without a screen.
#include "screens/settings/settings_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

// Character 251 is the check mark of code page 437. The cast is needed where char is signed, since
// 251 does not fit there.
constexpr char kCheck = static_cast<char>(251);

SeasonState Season(int week) {
  SeasonState s;  // 17 regular weeks and four playoff weeks
  // WeekDates is indexed by the week from 1 and holds dates as YYMMDD numbers. Adding 7 is plain
  // arithmetic: week 2 is 960908 and week 5 is 960929, the two dates the tests compare as text.
  for (int w = 1; w <= s.Shape.Weeks(); ++w) s.WeekDates[static_cast<size_t>(w)] = 960901 + 7 * (w - 1);
  s.CurrentWeek = static_cast<int16_t>(week);
  return s;
}

TEST(SettingsModel, TheVigListsCheckTheModeAndShowTheRate) {
  Settings settings;
  settings.AutoVig = false;
  settings.VigRate = 80;
  // The model works on this same Settings object: the test changes settings afterwards and expects
  // m to answer from the new values.
  SettingsModel m(settings);
  // Entry 0 is empty, so positions count from 1. An unchecked mode ends in a zero character, which
  // keeps both labels equally long and has to be appended as a char, because a literal would end
  // there.
  EXPECT_EQ(m.VigModeLabels(), (std::vector<std::string>{"", std::string("Auto Vig   ") + '\0',
                                                         std::string("Manual Vig ") + kCheck}));
  struct Case {
    int16_t rate;
    int position;
  };
  // 10% first, 0% last; a rate past the list (a damaged one) shows the first.
  for (const Case& c : {Case{100, 1}, Case{90, 2}, Case{80, 3}, Case{50, 6}, Case{0, 7}, Case{120, 1},
                        Case{85, 3}}) {
    settings.VigRate = c.rate;
    EXPECT_EQ(m.VigRatePosition(), c.position) << c.rate;
    // The number is right-aligned in two characters, so the percent sign is at index 2 for one
    // digit as for two.
    EXPECT_EQ(SettingsModel::VigRateLabels()[static_cast<size_t>(c.position)].find('%'), 2u);
  }
  m.ChooseVig(1, 7);
  EXPECT_TRUE(settings.AutoVig);
  EXPECT_EQ(settings.VigRate, 0);
  m.ChooseVig(1, 2);
  EXPECT_EQ(settings.VigRate, 90);
  EXPECT_EQ(m.VigModeLabels()[1], std::string("Auto Vig   ") + kCheck);
  // Manual keeps the rate for the next Auto.
  m.ChooseVig(2, 5);
  EXPECT_FALSE(settings.AutoVig);
  EXPECT_EQ(settings.VigRate, 90);
}

TEST(SettingsModel, GamesUsedAndTheDeleteImportFileOption) {
  Settings settings;
  settings.PreviousGamesUsed = 11;
  SettingsModel m(settings);
  const std::vector<std::string> labels = SettingsModel::GamesUsedLabels();
  ASSERT_EQ(labels.size(), 9u);
  // An entry is a position in the list and not the number of games: entry 1 stands for 4.
  EXPECT_EQ(labels[static_cast<size_t>(m.GamesUsedEntry())], "11");
  m.ChooseGamesUsed(1);
  EXPECT_EQ(settings.PreviousGamesUsed, 4);
  EXPECT_EQ(labels[static_cast<size_t>(m.GamesUsedEntry())], "4");

  settings.DeleteImportFile = false;
  // The result is the option's new value.
  EXPECT_TRUE(m.ToggleDeleteImportFile());
  EXPECT_TRUE(settings.DeleteImportFile);
  EXPECT_FALSE(m.ToggleDeleteImportFile());
}

TEST(SettingsModel, ChoosingAWeek) {
  struct Case {
    const char* what;
    int from, chosen;
    int week;
    bool changed, dimmed, lastYear;
  };
  // Choice 0 is Esc. Weeks 1 to 3 turn last year's statistics on even when the week stays the
  // same. Week 18 is not dimmed, since the week before it, whose results "Missing Data..." lists,
  // is still regular week 17.
  const Case cases[] = {
      {"Esc", 5, 0, 5, false, false, false},
      {"the same week", 5, 5, 5, false, false, false},
      {"a later regular week", 5, 9, 9, true, false, false},
      {"the week after the regular season", 5, 18, 18, true, false, false},
      {"a playoff week after it", 5, 19, 19, true, true, false},
      {"the last week", 5, 21, 21, true, true, false},
      {"an early week", 5, 3, 3, true, false, true},
      {"Esc in an early week", 2, 0, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SeasonState season = Season(c.from);
    // Starting from false means that a true afterwards can only come from ChooseWeek.
    season.UseLastYearStats = false;
    const SettingsModel::WeekChange change = SettingsModel::ChooseWeek(season, c.chosen);
    EXPECT_EQ(season.CurrentWeek, c.week) << c.what;
    EXPECT_EQ(change.weekChanged, c.changed) << c.what;
    EXPECT_EQ(change.missingDataDimmed, c.dimmed) << c.what;
    EXPECT_EQ(change.lastYearStatsOn, c.lastYear) << c.what;
    EXPECT_EQ(season.UseLastYearStats, c.lastYear) << c.what;
  }
  // One entry for each of the 21 weeks, and entry 0 in front so that the week is the index.
  EXPECT_EQ(SettingsModel::GameDateLabels(Season(1)).size(), 22u);
  EXPECT_EQ(SettingsModel::GameDateLabels(Season(1))[2], "09/08/96");
  // The last week shows its name although Season gives it a date too. The name is cut to eight
  // characters, the width of a date.
  EXPECT_EQ(SettingsModel::GameDateLabels(Season(1))[21], "Super B.");
}

TEST(SettingsModel, LastYearsStatsStayOnInTheFirstThreeWeeks) {
  for (int week = 1; week <= 3; ++week) {
    SeasonState season = Season(week);
    season.UseLastYearStats = true;
    // The result says whether the switch was allowed, not the new value: from week 4 on it is true
    // even when the statistics go off.
    EXPECT_FALSE(SettingsModel::ToggleLastYearStats(season)) << week;
    EXPECT_TRUE(season.UseLastYearStats) << week;
  }
  SeasonState season = Season(4);
  season.UseLastYearStats = true;
  EXPECT_TRUE(SettingsModel::ToggleLastYearStats(season));
  EXPECT_FALSE(season.UseLastYearStats);
  EXPECT_TRUE(SettingsModel::ToggleLastYearStats(season));
  EXPECT_TRUE(season.UseLastYearStats);
}

TEST(SettingsModel, TheHomeFieldValues) {
  const std::vector<std::string> labels = SettingsModel::HomeFieldLabels();
  ASSERT_EQ(labels.size(), 11u);
  for (int16_t v = 0; v <= 9; ++v) {
    EXPECT_EQ(labels[static_cast<size_t>(SettingsModel::HomeFieldEntry(v))], std::to_string(v));
    // The values 0 to 9 and their entries must convert both ways without loss, or the list would
    // open on one value and store another.
    EXPECT_EQ(SettingsModel::HomeFieldOf(SettingsModel::HomeFieldEntry(v)), v);
  }
  EXPECT_EQ(SettingsModel::HomeFieldSaveText(CommitResult::kSaved, ""), "");
  // The reason is appended to the text only when something went wrong; a plain save gives no
  // message at all.
  EXPECT_EQ(SettingsModel::HomeFieldSaveText(CommitResult::kNotSaved, "SCHED96P.DAT: read-only"),
            "Home Field Not Saved: SCHED96P.DAT: read-only");
  EXPECT_EQ(SettingsModel::HomeFieldSaveText(CommitResult::kPending, "disk full"),
            "Home Field Saved, Completed At Next Start: disk full");
}

TEST(SettingsModel, TheCurrentSettings) {
  Settings settings;
  settings.AutoVig = true;
  settings.VigRate = 90;
  settings.PreviousGamesUsed = 6;
  SeasonState season = Season(5);
  EXPECT_EQ(SettingsModel::CurrentSettingsLines(season, settings),
            (std::array<std::string, 4>{"Date Of Games...09/29/96", "Week Number... 5", "Vigorish...Auto  (9%)",
                                        "Previous Games Used... 6"}));
  settings.AutoVig = false;
  season = Season(21);
  // With the date at 0, the name can only come from the week number. In manual mode the rate is
  // left out, though VigRate is still 90.
  season.WeekDates[21] = 0;
  const std::array<std::string, 4> lines = SettingsModel::CurrentSettingsLines(season, settings);
  EXPECT_EQ(lines[0], "Date Of Games...Super Bowl");
  EXPECT_EQ(lines[1], "Week Number... 21");
  EXPECT_EQ(lines[2], "Vigorish...Manual");
}

}  // namespace
}  // namespace lm
