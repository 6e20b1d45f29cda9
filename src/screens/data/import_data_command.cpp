// "Import Data...": the window, its text field, and the summary or the fault.
#include "screens/data/import_data_command.h"

#include <algorithm>
#include <vector>

#include "picks/week_import.h"
#include "platform/record_file.h"
#include "screens/help_topics.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {

// The size test comes first so that name[0] is not read from an empty name; an empty name goes to
// JoinPath like a relative one.
std::string ImportFilePath(const std::string& dataDir, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return JoinPath(dataDir, name);
}

std::vector<std::string> WrapText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    if (text.size() - pos <= width) {
      lines.push_back(text.substr(pos));
      break;
    }
    // The last blank within the line's room; none there: the word is cut.
    // Only the room is searched, so that the wrap is linear in the text.
    size_t cut = pos + width;
    while (cut > pos && text[cut] != ' ') --cut;
    if (cut == pos) cut = pos + width;  // one word longer than a line
    lines.push_back(text.substr(pos, cut - pos));
    pos = cut;
  }
  return lines;
}

namespace {

constexpr int kTop = 6, kLeft = 8, kBottom = 19, kRight = 72;
constexpr int kTextCol = kLeft + 3;
// 72 - 8 - 5 = 59 characters, columns 11 to 69. The field takes 57 of them, columns 12 to 68,
// between brackets at 11 and 69.
constexpr size_t kTextWidth = kRight - kLeft - 5;  // the room inside the frame, a margin either side
constexpr int kFieldRow = kTop + 3, kFieldCol = kTextCol + 1;
constexpr size_t kFieldWidth = kTextWidth - 2;  // between the brackets
constexpr size_t kMaxName = 255;

// Blanks columns 9 to 71 of rows 7 to 18, which leaves the frame standing.
void ClearInside(ScreenTools& tools) {
  const std::string blank(static_cast<size_t>(kRight - kLeft - 1), ' ');
  for (int row = kTop + 1; row < kBottom; ++row) PrintAt(tools.kit, blank, row, kLeft + 1, tools.colours.textAttr);
}

// The text field: the name with the cursor at its place. Printable keys go
// in at the cursor; Backspace and Delete remove; Left, Right, Home and End
// move. True with the name on Enter, false on Esc.
bool EditName(ScreenTools& tools, std::string& name) {
  Kit& kit = tools.kit;
  size_t cursor = name.size();
  size_t first = 0;  // the first character shown
  for (;;) {
    if (cursor < first) first = cursor;
    // Scrolls just far enough to keep the cursor on the last cell: a 57-character name with the
    // cursor at 57 gives first = 1 and the cursor in column 68.
    if (cursor >= first + kFieldWidth) first = cursor - kFieldWidth + 1;
    std::string shown = name.substr(std::min(first, name.size()), kFieldWidth);
    // The padding wipes characters left over from a longer text.
    shown.resize(kFieldWidth, ' ');
    PrintAt(kit, shown, kFieldRow, kFieldCol, tools.colours.boxAttr);
    LocateCursor(kit, kFieldRow, kFieldCol + static_cast<int>(cursor - first));
    SetCursorVisible(kit, true);
    const Key key = NextKey(kit);
    if (key == keys::Enter) break;
    if (key == keys::Esc) {
      SetCursorVisible(kit, false);
      return false;
    }
    if (key == keys::Backspace) {
      if (cursor > 0) name.erase(--cursor, 1);
    } else if (key.IsExtended(scan::Delete)) {
      if (cursor < name.size()) name.erase(cursor, 1);
    } else if (key.IsExtended(scan::Left)) {
      if (cursor > 0) --cursor;
    } else if (key.IsExtended(scan::Right)) {
      if (cursor < name.size()) ++cursor;
    } else if (key.IsExtended(scan::Home)) {
      cursor = 0;
    } else if (key.IsExtended(scan::End)) {
      cursor = name.size();
    } else if (key.IsChar() && static_cast<unsigned char>(key.ch()) >= 32 &&
               static_cast<unsigned char>(key.ch()) < 127) {
      // At 255 characters the key is dropped; otherwise the cursor steps past the new character.
      if (name.size() < kMaxName) name.insert(cursor++, 1, key.ch());
    }
  }
  SetCursorVisible(kit, false);
  return true;
}

// Rows of text from the window's first row, then "< Press Any Key >" on its
// last one, and a key.
void ShowAndWait(ScreenTools& tools, const std::vector<std::string>& rows, bool fault) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  ClearInside(tools);
  int row = kTop + 1;
  for (const std::string& text : rows) {
    // Rows 7 to 17 hold eleven lines; further ones are dropped so that row 18 stays free for the
    // key prompt.
    if (row >= kBottom - 1) break;
    PrintAt(kit, text.substr(0, kTextWidth), row++, kTextCol, c.textAttr);
  }
  PrintAt(kit, "< Press Any Key >", kBottom - 1, kTextCol, c.textAttr);
  if (fault) WarningTones(kit);
  WaitForKey(kit, c);
}

}  // namespace

void ImportDataCommand(ScreenTools& tools, const SeasonState& season, const Settings& settings, Interaction& ui) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  ui.HelpTopic = kHelpImportData;
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 1);
  PrintAt(kit, "Import Data...", kTop + 1, kTextCol, c.textAttr);
  PrintAt(kit, "The File Of Games (In The Season Directory, Or A Path):", kTop + 2, kTextCol, c.textAttr);
  PrintAt(kit, "[", kFieldRow, kTextCol, c.textAttr);
  PrintAt(kit, "]", kFieldRow, kFieldCol + static_cast<int>(kFieldWidth), c.textAttr);
  PrintAt(kit, "Lines and results as a games CSV of the sample data, such as", kTop + 5, kTextCol, c.textAttr);
  PrintAt(kit, "one week cut from it under its header.", kTop + 6, kTextCol, c.textAttr);
  PrintAt(kit, "Enter Imports The File, Esc Closes", kBottom - 1, kTextCol, c.textAttr);

  std::string name = kDefaultImportFile;
  if (EditName(tools, name)) {
    PrintAt(kit, std::string(kTextWidth, ' '), kBottom - 1, kTextCol, c.textAttr);
    PrintAt(kit, "Importing...", kBottom - 1, kTextCol, c.textAttr);
    WeekImportRequest req;
    req.dataDir = season.dataDir;
    req.path = ImportFilePath(season.dataDir, name);
    req.fileName = name;
    req.settings.previousGamesUsed = settings.PreviousGamesUsed;
    req.settings.lastYearStats = season.UseLastYearStats;
    req.deleteFile = settings.DeleteImportFile;
    req.faults = season.diskFaults;
    WeekImportSummary summary;
    std::string error;
    std::vector<std::string> rows;
    if (ImportWeekFile(req, &summary, &error)) {
      rows.push_back(name + " Imported:");
      for (const std::string& r : SummaryRows(summary)) rows.push_back("  " + r);
      if (summary.fileDeleted) rows.push_back(name + " deleted (Delete Import File)");
      if (!summary.deleteError.empty())
        for (const std::string& r : WrapText(name + " not deleted: " + summary.deleteError, kTextWidth))
          rows.push_back(r);
      if (summary.pending)
        for (const std::string& r :
             WrapText("Saved; the files are completed at the next start: " + summary.pendingReason, kTextWidth))
          rows.push_back(r);
      ShowAndWait(tools, rows, summary.pending || !summary.deleteError.empty());
    } else {
      rows.push_back("Not Imported, Nothing Was Written:");
      for (const std::string& r : WrapText(error, kTextWidth)) rows.push_back(r);
      ShowAndWait(tools, rows, true);
    }
  }
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 0);
}

}  // namespace lm
