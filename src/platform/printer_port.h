// The first parallel port on this system: characters go to a file or device
// (appended to), or to a command that receives each report on its standard
// input. A report ends with a form feed (12).
//
//   target "path"      every character is appended to the file or device;
//                      the file is created when missing, closed (and synced
//                      to the disk) after each form feed.
//   target "|command"  at the first character of a report the command is
//                      started with /bin/sh -c; after the form feed its input
//                      is closed and the port waits for it to end. A command
//                      that ends with a non-zero status makes the form feed
//                      count as not accepted.
//   target ""          no printer: no character is accepted.
//
// A character counts as accepted when it was written in full within the
// port's time-out; a failed write (a full disk, a command that went away, a
// device that does not take data) makes it count as not accepted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace lm {

class PrinterPort {
 public:
  explicit PrinterPort(std::string target = {});
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Chooses another target; a report in progress on the old one is ended.
  void SetTarget(std::string target);
  const std::string& Target() const { return target_; }

  // The time-out for one character is the BIOS count in tenths of a second
  // (the PC default 20 gives 2 s; the 1 used while printing gives 0.1 s).
  void SetTimeoutCount(int biosCount) { timeoutCount_ = biosCount; }
  int TimeoutMs() const;

  // Sends one character; false when it was not accepted.
  bool Put(uint8_t ch);

  // Why the last character was not accepted (empty after a success).
  const std::string& LastError() const { return error_; }

  // Ends a report in progress: closes the file, or closes the command's
  // input and waits for it. Returns false when that failed.
  bool Close();

 private:
  bool IsCommand() const { return !target_.empty() && target_[0] == '|'; }
  bool OpenTarget();
  bool WriteByte(uint8_t ch);
  bool Fail(const std::string& why);

  std::string target_;
  int timeoutCount_ = 20;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string error_;
};

}  // namespace lm
