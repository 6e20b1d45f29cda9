/*
 * Holds one game while its eight figures are entered, confirmed and corrected, and knows nothing
 * of drawing. The game is turned so that the team's own values are in the home half, and turned
 * back for saving. Each Take method acts only in its own phase and otherwise changes nothing;
 * callers read phase() and Row() afterwards to see what comes next.
 */
#include "screens/data/data_entry_model.h"

#include "common/fault_text.h"
#include "common/numbers.h"
#include "common/text.h"

namespace lm {

// An initial week of 0 names no week, so the list opens on week 1.
int DataEntryModel::FirstListedWeek(const WeekList& weeks) {
  return weeks.initialWeek == 0 ? 1 : weeks.initialWeek;
}

bool DataEntryModel::TakesWeek(const WeekList& weeks, int regularWeeks, int week) {
  // The range is tested first, as the week is then used as an index; an opponent of 0 marks the
  // bye.
  return week >= 1 && week <= regularWeeks && weeks.opponent[static_cast<size_t>(week)] != 0;
}

DataEntryModel::DataEntryModel(const GameRecord& stored, int team, int week)
    : game_(stored), team_(team), week_(week), asVisitor_(stored.visitor == team) {
  // One table of fields, kEntryRows, then serves visitor and home team alike.
  if (asVisitor_) SwapHalves(game_);
}

int16_t DataEntryModel::Value(int row) const {
  // Screen rows 10 to 17 are entries 0 to 7 of the table; any other row would index outside it.
  return game_.*kEntryRows[static_cast<size_t>(row - kFirstRow)].field;
}

int16_t& DataEntryModel::ValueRef(int row) { return game_.*kEntryRows[static_cast<size_t>(row - kFirstRow)].field; }

std::string DataEntryModel::Heading(std::span<const std::string> teamNames) const {
  return "Week #" + NumberText(static_cast<int32_t>(week_)) + "  Data For:  " +
         teamNames[static_cast<size_t>(team_)] + "  vs.  " +
         teamNames[static_cast<size_t>(OpponentOf(game_, team_))];
}

std::string DataEntryModel::PromptText(int row) const {
  return std::string(kEntryRows[static_cast<size_t>(row - kFirstRow)].prompt) + BareNumber(Value(row)) + "] ? ";
}

std::string DataEntryModel::KeptText(int row) const { return RightAligned(BareNumber(Value(row)), 3); }

bool DataEntryModel::TakeField(FieldEnd end, float value) {
  // Noted before the phase changes, because it decides both what Esc means and what follows the
  // field.
  const bool editing = phase_ == Phase::kEditing;
  if (!editing && phase_ != Phase::kEntering) return false;
  bool showKept = false;
  if (end == FieldEnd::kNumber) {
    ValueRef(row_) = RoundHalfEven16(value);
  } else if (end == FieldEnd::kCancelled && !editing) {
    phase_ = Phase::kAbandoned;
    return false;
  } else {
    showKept = true;  // Enter on an empty field, or Esc while correcting
  }
  // An edited row returns straight to the question, while the first pass steps down until row 17
  // is done.
  if (editing) {
    phase_ = Phase::kConfirming;
  } else if (row_ == kLastRow) {
    phase_ = Phase::kConfirming;
  } else {
    ++row_;
  }
  return showKept;
}

void DataEntryModel::TakeConfirmKey(const Key& key) {
  if (phase_ != Phase::kConfirming) return;
  if (key.IsLetter('Y')) {
    phase_ = Phase::kSaving;
  } else if (key.IsLetter('N')) {
    phase_ = Phase::kCorrecting;
    // The first pass left the row at 17 and an earlier round may have left it anywhere.
    row_ = kFirstRow;
  }
}

bool DataEntryModel::TakeCorrectionKey(const Key& key) {
  if (phase_ != Phase::kCorrecting) return false;
  if (key.IsExtended(scan::Up)) {
    row_ = row_ == kFirstRow ? kLastRow : row_ - 1;
    return true;
  }
  if (key.IsExtended(scan::Down)) {
    row_ = row_ == kLastRow ? kFirstRow : row_ + 1;
    return true;
  }
  if (key == keys::Enter)
    phase_ = Phase::kEditing;
  else if (key == keys::Esc)
    phase_ = Phase::kConfirming;
  // Enter and Esc change the phase but not the row, so they too answer false.
  return false;
}

GameRecord DataEntryModel::StoredRecord() const {
  // Turned back on a copy, so game_ keeps the order the rows rely on.
  GameRecord stored = game_;
  if (asVisitor_) SwapHalves(stored);
  return stored;
}

std::string DataEntryModel::SaveFaultText(const SaveOutcome& out, size_t width) {
  if (out.error.empty()) return "";
  // Either all of the save is the season's or none of it.
  const std::string what = out.saved ? "Saved, Completed At Next Start! " : "Not Saved! ";
  return FitFault(what, out.error, width);
}

}  // namespace lm
