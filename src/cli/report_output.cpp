// The files beside a command's table.
#include "cli/report_output.h"

#include <ostream>

namespace lm {

bool WriteCommandFiles(const std::vector<ReportFile>& files, std::ostream& out, bool* toOutput, std::string* error) {
  std::vector<ReportFile> onDisk;
  *toOutput = false;
  for (const ReportFile& f : files) {
    if (f.path == "-") {
      *toOutput = true;
    } else if (!f.path.empty()) {
      onDisk.push_back(f);
    }
  }
  // The files first: a failure leaves standard output untouched.
  if (!onDisk.empty() && !WriteReportFiles(onDisk, error)) return false;
  for (const ReportFile& f : files)
    if (f.path == "-") out << f.text;
  return true;
}

}  // namespace lm
