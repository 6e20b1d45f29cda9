// Helpers for tests that drive the program on the scripted console.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/scripted_console.h"

namespace lm::test {

// Row r of the screen as UTF-8 text with trailing blanks removed.
std::string Row(const ScriptedConsole& con, int r);

// Rows first.. of the screen (trailing blanks removed) compared with lines;
// a failure shows the whole screen.
::testing::AssertionResult RowsAre(const ScriptedConsole& con, int first, const std::vector<std::string>& lines);

// The text at (row, col) of length lines[i]'s length, for each line from row on.
::testing::AssertionResult TextAt(const ScriptedConsole& con, int row, int col, const std::vector<std::string>& lines);

// Every cell of the rectangle has attribute attr.
::testing::AssertionResult AttrsAre(const ScriptedConsole& con, int top, int left, int bottom, int right, int attr);

// Fills the whole screen with varied characters and attributes, so that every
// restored cell can be told from any other.
void FillDesk(ScriptedConsole& con);

// Every cell of the screen equals the saved one.
::testing::AssertionResult SameScreen(const ScriptedConsole& con, const std::array<Cell, kScreenCells>& want);

// The whole of a file's bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

// A temporary directory, removed with its files when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace lm::test

#define EXPECT_ROWS(con, first, ...) EXPECT_TRUE(::lm::test::RowsAre((con), (first), __VA_ARGS__))
#define EXPECT_TEXT_AT(con, row, col, ...) EXPECT_TRUE(::lm::test::TextAt((con), (row), (col), __VA_ARGS__))
