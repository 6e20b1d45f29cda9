// The weekly data entry of one team's game, without a screen: the eight
// rows entered in turn, "Data Correct? (Y/N)" with its rounds of
// corrections, the texts the rows show and the record to be saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/grading.h"
#include "database/weekly_entry.h"
#include "platform/keys.h"
#include "records/season_files.h"
#include "screens/field_end.h"

namespace lm {

class DataEntryModel {
 public:
  static constexpr int kFirstRow = 10, kLastRow = 17;

  enum class Phase {
    kEntering,    // the rows in turn, from the first
    kConfirming,  // "Data Correct? (Y/N)"
    kCorrecting,  // the marker moved over the rows
    kEditing,     // the marked row's field
    kSaving,      // confirmed: the record is to be saved
    kAbandoned,   // Esc in the first pass: nothing is saved
  };

  // The week list: the week it opens on, and whether choosing a week
  // enters it (a week without a game leaves the list open).
  static int FirstListedWeek(const WeekList& weeks);
  static bool TakesWeek(const WeekList& weeks, int regularWeeks, int week);

  // The team's game of week as stored (visitor half first).
  DataEntryModel(const GameRecord& stored, int team, int week);

  Phase phase() const { return phase_; }
  // The row being entered, or the marked row while correcting.
  int Row() const { return row_; }
  int16_t Value(int row) const;

  // "Week # 5  Data For:  <team>  vs.  <opponent>", the names as stored.
  std::string Heading(std::span<const std::string> teamNames) const;
  // The row's prompt with its value: "Points Scored For     [21] ? ".
  std::string PromptText(int row) const;
  // The kept value shown again in the field, right-aligned in 3 columns.
  std::string KeptText(int row) const;

  // The field of Row() was left (entering or editing). A number becomes the
  // row's value, rounded to a whole one; Esc in the first pass abandons
  // the entry. True when the row's kept value is to be shown again.
  bool TakeField(FieldEnd end, float value);
  // A key at "Data Correct? (Y/N)": Y saves, N starts a round of
  // corrections on the first row; any other key is ignored.
  void TakeConfirmKey(const Key& key);
  // A key in a round of corrections: Up and Down move the marker (wrapping
  // round), Enter edits the marked row, Esc ends the round. True when the
  // marker moved.
  bool TakeCorrectionKey(const Key& key);

  // The game as it is to be written: back in stored visitor/home order.
  GameRecord StoredRecord() const;

  // The prompt row's text after a save that failed (empty when it did not):
  // whether the save is the season's or not, and why, fitted to width.
  static std::string SaveFaultText(const SaveOutcome& out, size_t width);

 private:
  int16_t& ValueRef(int row);

  GameRecord game_;  // the team's own values in the home half
  int team_ = 0;
  int week_ = 0;
  bool asVisitor_ = false;
  Phase phase_ = Phase::kEntering;
  int row_ = kFirstRow;
};

}  // namespace lm
