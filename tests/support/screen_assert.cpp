/*
 * Compares a scripted console's screen with what a test expects and gives tests a scratch
 * directory. The comparisons stop at the first difference and return a failure that names the
 * place; those on text and on whole cells add the whole screen. RowsAre reads the screen through
 * Row, so trailing blanks don't count there, while TextAt compares the exact width of each
 * expected line. A TempDir owns its directory from construction to destruction, and its Read goes
 * through ReadWholeFile.
 */
#include "support/screen_assert.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace lm::test {
namespace {

// Counts characters, not bytes, by skipping continuation bytes (10xxxxxx): the two bytes C3 A9
// count as one. TextAt needs this because it asks the console for a width in columns.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string Row(const ScriptedConsole& con, int r) {
  std::string s = con.RowText(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

::testing::AssertionResult RowsAre(const ScriptedConsole& con, int first, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = first + static_cast<int>(i);
    std::string want = lines[i];
    while (!want.empty() && want.back() == ' ') want.pop_back();
    const std::string got = Row(con, r);
    if (got != want) {
      return ::testing::AssertionFailure()
             << "row " << r << "\n  want: [" << want << "]\n  got:  [" << got << "]\nscreen:\n"
             << con.ScreenText();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextAt(const ScriptedConsole& con, int row, int col, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = row + static_cast<int>(i);
    const std::string got = con.Text(r, col, static_cast<int>(Utf8Length(lines[i])));
    if (got != lines[i]) {
      return ::testing::AssertionFailure() << "at row " << r << ", column " << col << "\n  want: [" << lines[i]
                                           << "]\n  got:  [" << got << "]\nscreen:\n"
                                           << con.ScreenText();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AttrsAre(const ScriptedConsole& con, int top, int left, int bottom, int right, int attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (con.AttrAt(r, c) != attr) {
        char got[8], want[8];
        std::snprintf(got, sizeof got, "%02X", con.AttrAt(r, c));
        std::snprintf(want, sizeof want, "%02X", attr & 0xFF);
        return ::testing::AssertionFailure()
               << "attribute at row " << r << ", column " << c << " is " << got << " (hex), want " << want;
      }
  return ::testing::AssertionSuccess();
}

void FillDesk(ScriptedConsole& con) {
  // Row 1, column 1 gets 'i' with attribute 22 hex; its right neighbour gets 'j' with 23. Along a
  // row the pair of letter and attribute repeats only after 104 columns, the common multiple of 26
  // and 8.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      con.At(r, c) = Cell{static_cast<uint8_t>('a' + (r * 7 + c) % 26), static_cast<uint8_t>(0x20 + (r + c) % 8)};
}

::testing::AssertionResult SameScreen(const ScriptedConsole& con, const std::array<Cell, kScreenCells>& want) {
  for (int i = 0; i < kScreenCells; ++i) {
    if (!(con.cells[static_cast<size_t>(i)] == want[static_cast<size_t>(i)]))
      return ::testing::AssertionFailure()
             << "cell at row " << i / kScreenCols + 1 << ", column " << i % kScreenCols + 1 << " differs\nscreen:\n"
             << con.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so the template must be a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "lmtest.XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failed removal here instead of throwing out of the
  // destructor, which would end the test program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // An empty file sets the fail bit on ss, but str() still returns "".
  ss << in.rdbuf();
  return ss.str();
}

std::string TempDir::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

}  // namespace lm::test
