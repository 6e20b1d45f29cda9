// The calendar desk accessory: one month in a small window, paged by month
// and by year with the cursor keys, today's day highlighted.
#pragma once

#include <string>

#include "platform/console.h"
#include "ui/kit.h"

namespace lm {

// A day count of the first day of a month, for differences and weekdays:
// consecutive months differ by their length (month 13 of a year is January
// of the next), and MonthDayNumber mod 7 is 6 for a month that starts on a
// Sunday, 0..5 for Monday..Saturday. Gregorian leap years throughout.
long MonthDayNumber(int month, int year);
// Days of the month (28..31).
int DaysInMonth(int month, int year);
// Weekday column of the 1st: 1..6 Monday..Saturday, 7 Sunday.
int FirstWeekdayColumn(int month, int year);
// "January" .. "December" for 1..12.
const char* MonthName(int month);

// Opens the calendar on today's month (today is the date the program sees,
// with its four-digit year), runs until Esc or the right mouse button, and
// closes it, putting the cursor back where it was (hidden). Up and Down page
// by month, Left and Right by year, Enter goes back to today's month. Every
// key is offered to kit.checkHotKeys first.
void Calendar(Kit& kit, const ColourSet& colours, const DateTime& today);

}  // namespace lm
