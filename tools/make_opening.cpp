// make_opening SOURCE LMK_OPN.DAT: builds the opening screen image.
//
// The source (see tools/opening/opening_screen.txt) holds "#" comments,
// "char C N" lines (source character C stands for PC character N),
// "default HEX" and "attr TOP LEFT BOTTOM RIGHT HEX" lines (attributes painted
// in order), then "picture", the 25 rows of the screen, and "end".
// The output is a 7-byte header followed by 25 x 80 character and attribute
// byte pairs.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the source line by line in two phases: settings until "picture", then screen rows until
// "end". Characters are translated as the rows arrive, while attribute rectangles are only
// collected and are painted over the default once the whole source has passed its checks. The
// header and the character and attribute pairs are then built in memory and written in one go, so
// a fault in the source never touches the output file.
constexpr int kRows = 25, kCols = 80;

int Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  return 1;
}

// Takes one or two digits of either case, so the result always fits a byte: "1F" gives 1 * 16 + 15
// = 31. On failure "out" may already be changed; the callers stop then.
bool ParseHex(const std::string& s, int& out) {
  if (s.empty() || s.size() > 2) return false;
  out = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    out = out * 16 + d;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_opening SOURCE LMK_OPN.DAT\n");
    return 2;
  }
  const std::string src = argv[1];
  std::ifstream in(src, std::ios::binary);
  if (!in) return Fail(src, "cannot be read");

  std::array<int, 256> charMap{};
  // Characters without a "char" line stand for themselves.
  for (int c = 0; c < 256; ++c) charMap[static_cast<size_t>(c)] = c;
  std::array<std::array<uint8_t, kCols>, kRows> chars{}, attrs{};
  for (auto& row : chars) row.fill(' ');
  int defaultAttr = 0x07;
  struct Paint {
    int top, left, bottom, right, attr;
  };
  std::vector<Paint> paints;

  std::string line;
  // Also the index of the next picture row, and so the count of rows read once the picture ends.
  int n = 0, row = -1;  // row >= 0 once the picture has begun
  bool ended = false;
  while (std::getline(in, line)) {
    ++n;
    const std::string where = src + ":" + std::to_string(n);
    if (!line.empty() && line.back() == '\r') return Fail(where, "CR line ends are not allowed");
    if (ended) {
      if (!line.empty()) return Fail(where, "text after \"end\"");
      continue;
    }
    if (row >= 0) {
      // Tested before the row count, so that "end" is accepted after the 25th row. From "picture"
      // on, "#" lines and blank lines are picture rows too.
      if (line == "end") {
        ended = true;
        continue;
      }
      if (row >= kRows) return Fail(where, "more than 25 picture rows");
      if (line.size() > kCols) return Fail(where, "picture row longer than 80 columns");
      for (size_t c = 0; c < line.size(); ++c) {
        const auto ch = static_cast<unsigned char>(line[c]);
        if (ch < 0x20 || ch > 0x7E) return Fail(where, "picture characters must be printable ASCII");
        // A short row keeps the blanks it was filled with on its right.
        chars[static_cast<size_t>(row)][c] = static_cast<uint8_t>(charMap[ch]);
      }
      ++row;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "picture") {
      row = 0;
    } else if (word == "char") {
      std::string c;
      int code = -1;
      if (!(words >> c >> code) || c.size() != 1 || code < 0 || code > 255)
        return Fail(where, "expected \"char C N\" with one character C and N 0..255");
      charMap[static_cast<unsigned char>(c[0])] = code;
    } else if (word == "default") {
      std::string hex;
      if (!(words >> hex) || !ParseHex(hex, defaultAttr)) return Fail(where, "expected \"default HEX\"");
    } else if (word == "attr") {
      Paint p{};
      std::string hex;
      // Rows and columns count from 1 and both ends are included. Checking the outer limits and
      // the order of each pair bounds all four numbers, which the painting loop relies on for its
      // indexing.
      if (!(words >> p.top >> p.left >> p.bottom >> p.right >> hex) || !ParseHex(hex, p.attr) || p.top < 1 ||
          p.bottom > kRows || p.top > p.bottom || p.left < 1 || p.right > kCols || p.left > p.right)
        return Fail(where, "expected \"attr TOP LEFT BOTTOM RIGHT HEX\" inside the 25 x 80 screen");
      paints.push_back(p);
    } else {
      return Fail(where, "unknown line \"" + word + "\"");
    }
  }
  if (row < 0) return Fail(src, "no \"picture\" line");
  if (!ended) return Fail(src, "the picture has no \"end\" line");
  if (row != kRows) return Fail(src, "the picture has " + std::to_string(row) + " rows, not 25");

  // Filled only now, so a "default" line may stand after "attr" lines without wiping them out.
  // Where rectangles overlap, the later one wins.
  for (auto& r : attrs) r.fill(static_cast<uint8_t>(defaultAttr));
  for (const Paint& p : paints)
    for (int r = p.top; r <= p.bottom; ++r)
      for (int c = p.left; c <= p.right; ++c)
        attrs[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = static_cast<uint8_t>(p.attr);

  // The header of a PC memory image: marker, segment B800, offset 0, length 4000.
  std::string out = {'\xFD', '\x00', '\xB8', '\x00', '\x00', '\xA0', '\x0F'};
  // Row by row, character before attribute: 25 * 80 * 2 = 4000 bytes, the length the header gives
  // low byte first as A0 0F. With the 7 header bytes the file has 4007.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      out.push_back(static_cast<char>(chars[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      out.push_back(static_cast<char>(attrs[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    }
  std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  f.close();
  if (!f) return Fail(argv[2], "cannot be written");
  return 0;
}
