// The help viewer: one topic of LMK.TXT in a large centred box, paged by 12
// lines.
#include <array>
#include <string>

#include "database/shipped_season.h"
#include "screens/help_topics.h"
#include "shell/help_viewer.h"
#include "ui/cp437_chars.h"
#include "ui/files.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {

namespace {

constexpr int kSlots = 85;
constexpr int kGeneralTopic = kHelpGeneral;

// The page: a centred box of 12 lines, 68 wide, from row 8; its text area is
// rows 9..20, columns 6..74, and shows slots 3..14 of the page scrolled to.
constexpr int kBoxRow = 8, kBoxLines = 12, kBoxWidth = 68;
constexpr int kTextTop = 9, kTextBottom = 20, kTextLeft = 6, kTextRight = 74;
constexpr int kShownWidth = kTextRight - kTextLeft + 1;
constexpr int kFirstSlotShown = 3;
constexpr int kPageLines = 12;

// The offset of a topic's text: the first index entry of the topic, else the
// general topic's; -1 when neither is in the index.
int32_t TopicOffset(const ProgramState& state, int topic) {
  for (int want : {topic, kGeneralTopic}) {
    for (size_t i = 1; i < state.ui.HelpIndex.size(); ++i)
      if (state.ui.HelpIndex[i].topic == want) return state.ui.HelpIndex[i].offset;
  }
  return -1;
}

}  // namespace

void HelpViewer(ProgramState& state) {
  Kit& kit = state.kit;
  const lm::ColourSet& colours = state.display.ColourSet;
  const int cursorRow = CursorRow(kit), cursorCol = CursorCol(kit);

  // Slots 1..85 hold the topic's lines; the page shows up to slot 96.
  std::array<std::string, kSlots + 15> slot{};
  int end = 0;  // the slot at which reading stopped
  const int32_t offset = TopicOffset(state, state.ui.HelpTopic);
  FileReader helpText;
  if (!helpText.Open(state.season.dataDir, kHelpTextFile)) {
    slot[4] = " Help File < LMK.TXT > Is Not Found !";
    end = 5;
  } else if (offset < 0) {
    end = 3;  // an empty page
  } else {
    helpText.Seek(offset);
    std::string buffer(512, ' ');
    end = kSlots + 1;
    for (int i = 1; i <= kSlots; ++i) {
      std::string line = helpText.ReadLine(buffer);
      if (!line.empty() && line[0] == '|') {
        end = i;
        break;
      }
      slot[static_cast<size_t>(i)] = std::move(line);
    }
  }

  LocateCursor(kit, kBoxRow, 1);
  CentredBox(kit, kBoxLines, kBoxWidth, colours);
  int scroll = 0;
  for (;;) {
    MouseHide(kit);
    ClearRect(kit, kTextTop, kTextLeft, kTextBottom, kTextRight, colours.boxAttr);
    MouseShow(kit);
    for (int r = kFirstSlotShown; r < kFirstSlotShown + kPageLines; ++r) {
      const std::string& text = slot[static_cast<size_t>(r + scroll)];
      PrintAt(kit, text.substr(0, kShownWidth), kTextTop + r - kFirstSlotShown, kTextLeft, colours.boxAttr);
    }
    // More below: an arrow in the text area's last cell.
    if (scroll + 16 < end)
      PrintAt(kit, std::string(1, static_cast<char>(cp437::kArrowDown)), kTextBottom, kTextRight, colours.boxAttr);

    Key key;
    while (key.empty()) key = ReadKey(kit);
    if (!key.IsExtended()) break;
    const int code = key.scan();
    if (code == scan::Up || code == scan::PgUp) {
      if (scroll > 0) scroll -= kPageLines;
    } else if (code == scan::Down || code == scan::PgDn) {
      if (scroll + 16 < end) scroll += kPageLines;
    } else if (code == scan::Home) {
      scroll = 0;
    } else if (code == scan::End) {
      scroll = (end - 5) / kPageLines * kPageLines;
    } else {
      break;
    }
  }
  CentredBox(kit, 0, 0, colours);
  LocateCursor(kit, cursorRow, cursorCol);
}

}  // namespace lm
