// File and disk services. File names are taken relative to a directory (the
// season directory; "" = the current one) and are at most 64 characters. Only regular files are opened, and opening
// never blocks on a FIFO or a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_file.h"
#include "ui/kit.h"

namespace lm {

// True when a regular file matches name (wildcards * and ? in its last part).
bool FileExists(const std::string& dir, std::string_view name);

// A file the program only reads (the help text, its index, the opening
// screen), with the position that Seek, Read and ReadLine work from.
class FileReader {
 public:
  // Opens the named file for reading; works on a read-only file. False when
  // the name is refused or the file cannot be opened.
  bool Open(const std::string& dir, std::string_view name);
  bool IsOpen() const { return file_.IsOpen(); }
  // The file's length in bytes; -1 on failure.
  int32_t Size() const;
  // Moves the position; a negative position is ignored.
  void Seek(int64_t position);
  // Reads up to count bytes at the position into memory and moves past them.
  void Read(void* memory, size_t count);
  // The text up to the next carriage return (the line feed after it is
  // passed over), from at most buffer.size() bytes; a trailing Ctrl+Z is
  // dropped. Empty at the end of the file.
  std::string ReadLine(std::string& buffer);

 private:
  RecordFile file_;
  int64_t position_ = 0;
};

// Loads a 7-byte-header image file straight into the console's screen cells.
void LoadScreenImage(Kit& kit, const std::string& dir, std::string_view name);
// True when a file can be made in the directory (tried and removed).
bool DiskWritable(const std::string& dir);

}  // namespace lm
