// File, disk, printer and utility services. File names are taken relative to
// Kit::dataDir. Handles are small integers; -1 is no file, 0..4 are never
// closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/format_number.h"
#include "common/sort_index.h"
#include "ui/kit.h"

namespace lm {

// ---- Files and disk ----
int FileExists(Kit& kit, std::string_view name);        // -1 found, 0 not
void OpenFile(Kit& kit, std::string_view name, int& handle);
int32_t FileSize(Kit& kit, int handle);                  // -1 on failure
void SeekFile(Kit& kit, int handle, int32_t position);
void ReadBlock(Kit& kit, int handle, void* memory, int count);
std::string ReadLine(Kit& kit, int handle, std::string& buffer);
void CloseFile(Kit& kit, int handle);
// Loads a 7-byte-header image file: the bytes after the header into memory
// (at most size bytes, at most 65535).
void LoadImage(Kit& kit, std::string_view name, void* memory, size_t size);
// Loads an image file straight into the console's screen cells.
void LoadScreenImage(Kit& kit, std::string_view name);
int DiskWritable(Kit& kit, std::string_view drive);     // -1 writable, 0 not
int CurrentDrive(Kit& kit);
int DosVersion(Kit& kit);

// ---- Printer and system memory ----
void PrinterWrite(Kit& kit, int port, std::string_view text, int& result);
int PeekByte(Kit& kit, int segment, int offset);
void PokeByte(Kit& kit, int segment, int offset, int value);

// ---- Table and text helpers ----
int StrLength(std::string_view text);
int FirstCharCode(std::string_view text);
int MinInt(int a, int b);
// Highest index 1..count of table (index 0 unused) holding a non-empty string.
int LastUsed(const std::vector<std::string>& table, int count);

}  // namespace lm
