// Weekly data entry's rows, confirmation and corrections, without a screen.
#include "screens/data/data_entry_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

using Phase = DataEntryModel::Phase;

// Week 5: team 7 (visitor) at team 12 (home), nothing entered yet but a
// spread and the home team's turnovers.
GameRecord Game() {
  GameRecord g;
  g.week = 5;
  g.visitor = 7;
  g.home = 12;
  // A value other than zero shows which side a row reads: it is a takeaway for team 7 but a
  // giveaway for team 12.
  g.homeTurnovers = 2;
  // The spread belongs to none of the eight rows, so it must come through an entry unchanged.
  // Comparing whole records checks that.
  g.homeSpread = -35;
  return g;
}

// Types the eight rows in order.
void EnterAll(DataEntryModel& m, const std::vector<float>& values) {
  // The phase is checked before each value, since the eighth one moves the model on to the
  // confirmation and a ninth would no longer be an entry. A failed ASSERT leaves only this helper,
  // and the calling test runs on.
  for (const float v : values) {
    ASSERT_EQ(m.phase(), Phase::kEntering);
    m.TakeField(FieldEnd::kNumber, v);
  }
}

// The same eight numbers are typed once for each team of the game. What a team's defense allowed
// is the other team's offense, so those rows are stored in the opponent's half, as are points
// against and takeaways.
TEST(DataEntryModel, TheRowsGoIntoTheTeamsOwnHalf) {
  // Rushing and passing offense, rushing and passing defense, points for
  // and against, giveaways, takeaways.
  const std::vector<float> typed = {120, 210, 95, 180, 24, 17, 1, 3};
  struct Case {
    int team;
    GameRecord expected;
  };
  // For the visitor, 120 and 210 are its own yards, while the 95 and 180 it allowed become the
  // home team's. The 3 takeaways replace the stored 2 home turnovers.
  GameRecord asVisitor = Game();  // team 7's own values in the visitor half
  asVisitor.visitorRushYards = 120;
  asVisitor.visitorPassYards = 210;
  asVisitor.homeRushYards = 95;
  asVisitor.homePassYards = 180;
  asVisitor.visitorPoints = 24;
  asVisitor.homePoints = 17;
  asVisitor.visitorTurnovers = 1;
  asVisitor.homeTurnovers = 3;
  // The mirror image: the same typed values with the two halves swapped.
  GameRecord asHome = Game();
  asHome.homeRushYards = 120;
  asHome.homePassYards = 210;
  asHome.visitorRushYards = 95;
  asHome.visitorPassYards = 180;
  asHome.homePoints = 24;
  asHome.visitorPoints = 17;
  asHome.homeTurnovers = 1;
  asHome.visitorTurnovers = 3;
  for (const Case& c : {Case{7, asVisitor}, Case{12, asHome}}) {
    DataEntryModel m(Game(), c.team, 5);
    // The model moves to the next row by itself after each value, and the row number less the
    // first row gives the place in the typed list.
    for (int row = DataEntryModel::kFirstRow; row <= DataEntryModel::kLastRow; ++row) {
      EXPECT_EQ(m.Row(), row) << "team " << c.team;
      m.TakeField(FieldEnd::kNumber, typed[static_cast<size_t>(row - DataEntryModel::kFirstRow)]);
    }
    EXPECT_EQ(m.phase(), Phase::kConfirming);
    // The eighth value leads to the question, not straight to saving. Only the answer y does that.
    m.TakeConfirmKey(Key::Char('y'));
    EXPECT_EQ(m.phase(), Phase::kSaving);
    EXPECT_EQ(m.StoredRecord(), c.expected) << "team " << c.team;
  }
}

TEST(DataEntryModel, TheRowsShowTheTeamsOwnValues) {
  // The visitor sees the home half's values as its defence's: the stored
  // home turnovers are its takeaways.
  DataEntryModel visitor(Game(), 7, 5);
  // Row 17 is takeaways and row 16 giveaways. The stored 2 shows up in one or the other depending
  // on the team, and the visitor's own giveaways are still 0.
  EXPECT_EQ(visitor.PromptText(17), "Turnovers - Takeaways [2] ? ");
  EXPECT_EQ(visitor.PromptText(16), "Turnovers - Giveaways [0] ? ");
  DataEntryModel home(Game(), 12, 5);
  EXPECT_EQ(home.PromptText(16), "Turnovers - Giveaways [2] ? ");
  // The names are looked up by team number, here 7 and 12, and keep their padding. The team being
  // entered comes first, even though it is the home team.
  EXPECT_EQ(home.Heading(
                std::vector<std::string>{"", "", "", "", "", "", "", "Detroit      ", "", "", "", "", "Green Bay    "}),
            "Week # 5  Data For:  Green Bay      vs.  Detroit      ");
}

// Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4. The prompt shows the bare number in
// its brackets, while the kept text is set right in three columns, so 999 just fills it.
TEST(DataEntryModel, TypedNumbersAreRoundedHalfToEvenAndShownWithoutALeadingBlank) {
  struct Case {
    float typed;
    int16_t value;
    const char* prompt;
    const char* kept;
  };
  for (const Case& c : {Case{2.5f, 2, "Points Scored For     [2] ? ", "  2"},
                        Case{3.5f, 4, "Points Scored For     [4] ? ", "  4"},
                        Case{-7, -7, "Points Scored For     [-7] ? ", " -7"},
                        Case{999, 999, "Points Scored For     [999] ? ", "999"}}) {
    DataEntryModel m(Game(), 12, 5);
    // Empty fields pass over rows 10 to 13 and leave their values alone, which brings the model to
    // the points row.
    for (int row = 10; row < 14; ++row) m.TakeField(FieldEnd::kEmpty, 0);
    ASSERT_EQ(m.Row(), 14);
    // False means that the screen need not write the value again, as the typed number is already
    // there.
    EXPECT_FALSE(m.TakeField(FieldEnd::kNumber, c.typed));
    EXPECT_EQ(m.Value(14), c.value) << c.typed;
    EXPECT_EQ(m.PromptText(14), c.prompt);
    EXPECT_EQ(m.KeptText(14), c.kept);
  }
}

// Empty and Esc differ in the first pass: an empty field keeps one row's value and goes on, while
// Esc gives up the whole entry, even on the last row with seven rows done.
TEST(DataEntryModel, AnEmptyFieldKeepsTheValueAndEscAbandonsTheFirstPass) {
  DataEntryModel m(Game(), 12, 5);
  for (int row = 10; row <= 15; ++row) EXPECT_FALSE(m.TakeField(FieldEnd::kNumber, 10));
  EXPECT_TRUE(m.TakeField(FieldEnd::kEmpty, 0));  // the kept value is shown again
  // The 2 is the home turnovers stored before the entry began.
  EXPECT_EQ(m.Value(16), 2);
  EXPECT_EQ(m.Row(), 17);
  EXPECT_FALSE(m.TakeField(FieldEnd::kCancelled, 0));
  EXPECT_EQ(m.phase(), Phase::kAbandoned);
  // Nothing more is taken once abandoned.
  m.TakeConfirmKey(Key::Char('y'));
  EXPECT_EQ(m.phase(), Phase::kAbandoned);
}

// Any other key leaves the question open, Enter and Esc included, so neither a save nor a
// correction can start by a stray key. Small and capital letters both count.
TEST(DataEntryModel, OnlyYAndNAnswerTheConfirmation) {
  DataEntryModel m(Game(), 12, 5);
  EnterAll(m, {1, 2, 3, 4, 5, 6, 7, 8});
  for (const Key k : {Key::Char('x'), keys::Enter, keys::Esc, Key::Extended(scan::Down), Key::Char('1')}) {
    m.TakeConfirmKey(k);
    EXPECT_EQ(m.phase(), Phase::kConfirming);
  }
  m.TakeConfirmKey(Key::Char('N'));
  EXPECT_EQ(m.phase(), Phase::kCorrecting);
  // The marker starts on the first row, although the entry ended on the last.
  EXPECT_EQ(m.Row(), 10);
}

// Rows 10 to 17 hold 1 to 8, so a row's value is its number less 9. A correction round goes from
// the marker to the field and then back to the question, not on to the next row as in the first
// pass.
TEST(DataEntryModel, CorrectionsWrapTheMarkerAndReplaceOrKeepTheMarkedRow) {
  DataEntryModel m(Game(), 12, 5);
  EnterAll(m, {1, 2, 3, 4, 5, 6, 7, 8});
  m.TakeConfirmKey(Key::Char('n'));
  // True tells that the marker moved. Keys that leave it in place, Enter among them, give false.
  EXPECT_TRUE(m.TakeCorrectionKey(Key::Extended(scan::Up)));
  EXPECT_EQ(m.Row(), 17);  // from the first row to the last
  EXPECT_TRUE(m.TakeCorrectionKey(Key::Extended(scan::Down)));
  EXPECT_EQ(m.Row(), 10);  // and back round
  EXPECT_TRUE(m.TakeCorrectionKey(Key::Extended(scan::Down)));
  EXPECT_FALSE(m.TakeCorrectionKey(Key::Char('5')));  // ignored
  EXPECT_EQ(m.phase(), Phase::kCorrecting);
  EXPECT_FALSE(m.TakeCorrectionKey(keys::Enter));
  EXPECT_EQ(m.phase(), Phase::kEditing);
  EXPECT_FALSE(m.TakeField(FieldEnd::kNumber, 40));
  // Row 11 was marked, so its 2 is replaced by 40.
  EXPECT_EQ(m.Value(11), 40);
  EXPECT_EQ(m.phase(), Phase::kConfirming);

  // A new round starts on the first row; Esc in the field keeps the value.
  m.TakeConfirmKey(Key::Char('n'));
  EXPECT_EQ(m.Row(), 10);
  m.TakeCorrectionKey(keys::Enter);
  // In a correction Esc leaves only the field and not the whole entry. It gives true because the
  // kept value has to be shown again.
  EXPECT_TRUE(m.TakeField(FieldEnd::kCancelled, 0));
  EXPECT_EQ(m.Value(10), 1);
  EXPECT_EQ(m.phase(), Phase::kConfirming);

  // Esc ends a round without a change.
  m.TakeConfirmKey(Key::Char('n'));
  m.TakeCorrectionKey(keys::Esc);
  EXPECT_EQ(m.phase(), Phase::kConfirming);
  m.TakeConfirmKey(Key::Char('Y'));
  // The record shows all rounds together: row 10 kept its 1, row 11 has the new 40, and the 8
  // takeaways of the home team are stored as the visitor's turnovers.
  const GameRecord saved = m.StoredRecord();
  EXPECT_EQ(saved.homeRushYards, 1);
  EXPECT_EQ(saved.homePassYards, 40);
  EXPECT_EQ(saved.visitorTurnovers, 8);
}

// A week is taken if it lies from 1 to the season's last week and has an opponent. The second
// argument is that last week and the third the week asked for.
TEST(DataEntryModel, TheWeekListTakesOnlyWeeksWithAGame) {
  WeekList weeks;
  weeks.opponent[1] = 4;
  weeks.opponent[2] = 0;  // the bye
  weeks.opponent[17] = 9;
  EXPECT_TRUE(DataEntryModel::TakesWeek(weeks, 17, 1));
  EXPECT_FALSE(DataEntryModel::TakesWeek(weeks, 17, 2));
  EXPECT_TRUE(DataEntryModel::TakesWeek(weeks, 17, 17));
  // Week 17 still has its opponent in the list, so it is the limit of 16 alone that refuses it.
  EXPECT_FALSE(DataEntryModel::TakesWeek(weeks, 16, 17));  // past the season's weeks
  EXPECT_FALSE(DataEntryModel::TakesWeek(weeks, 17, 0));
  EXPECT_EQ(DataEntryModel::FirstListedWeek(weeks), 1);  // every game has results
  weeks.initialWeek = 6;
  EXPECT_EQ(DataEntryModel::FirstListedWeek(weeks), 6);
}

// An outcome can be saved and pending at once, and pending must win over the empty text of a plain
// success. The last argument is the widest text allowed: the pending message has 51 characters, so
// it is whole at 60 and has to be cut at 40.
TEST(DataEntryModel, AFailedSaveSaysWhetherItIsTheSeasons) {
  SaveOutcome ok;
  ok.saved = true;
  EXPECT_EQ(DataEntryModel::SaveFaultText(ok, 60), "");
  SaveOutcome none;
  none.error = "SCHED96P.DAT: disk full";
  EXPECT_EQ(DataEntryModel::SaveFaultText(none, 60), "Not Saved! SCHED96P.DAT: disk full");
  SaveOutcome pending;
  pending.saved = pending.pending = true;
  pending.error = "journal not applied";
  EXPECT_EQ(DataEntryModel::SaveFaultText(pending, 60), "Saved, Completed At Next Start! journal not applied");
  EXPECT_LE(DataEntryModel::SaveFaultText(pending, 40).size(), 40u);
}

}  // namespace
}  // namespace lm
