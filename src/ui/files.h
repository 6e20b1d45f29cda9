// File and disk services. File names are taken relative to Kit::dataDir and
// are at most 64 characters. Handles are small integers from 5 up; -1 is no
// file, and 0..4 are never closed. Only regular files are opened, and
// opening never blocks on a FIFO or a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/kit.h"

namespace lm {

int FileExists(Kit& kit, std::string_view name);  // -1 found, 0 not
// Opens a file for reading and writing; a file nobody may write is refused.
void OpenFile(Kit& kit, std::string_view name, int& handle);
// Opens a file for reading only; works on a read-only file. For the files
// the program only reads (the help text, its index, the opening screen).
void OpenFileReadOnly(Kit& kit, std::string_view name, int& handle);
int32_t FileSize(Kit& kit, int handle);  // -1 on failure
void SeekFile(Kit& kit, int handle, int32_t position);
void ReadBlock(Kit& kit, int handle, void* memory, int count);
std::string ReadLine(Kit& kit, int handle, std::string& buffer);
void CloseFile(Kit& kit, int handle);
// Closes every handle still open (the program's exit does).
void CloseAllFiles(Kit& kit);
// Loads a 7-byte-header image file: the bytes after the header into memory
// (at most size bytes, at most 65535).
void LoadImage(Kit& kit, std::string_view name, void* memory, size_t size);
// Loads an image file straight into the console's screen cells.
void LoadScreenImage(Kit& kit, std::string_view name);
int DiskWritable(Kit& kit, std::string_view drive);  // -1 writable, 0 not
int CurrentDrive(Kit& kit);
int DosVersion(Kit& kit);

}  // namespace lm
