// The files a command writes beside its table (--csv, --plot): each to the
// path given, the path "-" to standard output, which then carries that text
// in place of the table, so that it can be piped.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "reports/backtest_output.h"

namespace lm {

// Writes the files; those named "-" go to out, in order. *toOutput is true
// when one did. False with *error naming the file when a write failed.
bool WriteCommandFiles(const std::vector<ReportFile>& files, std::ostream& out, bool* toOutput, std::string* error);

}  // namespace lm
