// The record columns of the backtest tables: won-lost-pushed, the win rate
// with its 95 % interval, and the units, each right-aligned in its width.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "picks/backtest.h"

namespace lm {

struct RecordColumns {
  size_t record = 0;  // "W-L-P"
  size_t rate = 0;    // "Win rate (95% CI)"
  size_t units = 0;   // "Units"
};

// "12-9-1".
std::string WinLossPush(const PlayTally& t);
// The three cells, each after one blank.
std::string RecordCells(const PlayTally& t, const RecordColumns& c);
// Their headings and their underline, the same widths.
std::string RecordHeading(const RecordColumns& c);
std::string RecordRule(const RecordColumns& c);
// The naive rules' table: a heading, an underline and a row a rule, each
// rule's name in 16 columns.
std::string NaiveRulesTable(const std::array<PlayTally, kNaiveRules>& naive, const RecordColumns& c);

}  // namespace lm
