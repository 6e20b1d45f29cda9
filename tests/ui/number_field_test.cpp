/*
 * Drives the numeric entry field on a scripted console: keys and snapshots are queued first, then
 * the field plays them back while its call runs. Most cases go through RunField, which gathers the
 * outcome of one call in a FieldRun. The colour test sets up its own console because it also
 * inspects the cells beside the field. The status argument carries the entry mode in and the
 * outcome back, so the tests check it together with the value.
 */
#include "ui/number_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/screen.h"

namespace lm {
namespace {

constexpr int kRow = 23, kCol = 40;
constexpr uint8_t kFieldAttr = 0x4E;

struct FieldRun {
  // A start value that no case types, so a result of 99 shows that the field left the caller's
  // variable alone, as after Esc.
  float value = 99.0f;
  int status = 0;
  std::vector<std::string> shown;  // the field's cells at every Snap
  std::string final;               // the field's cells when it returned
  std::vector<int> frequencies;    // speaker changes
};

// Runs one field on the scripted console. keys are key names; "|" takes a
// snapshot of the field at that point.
FieldRun RunField(int width, int mode, const std::vector<std::string>& keys,
                  const std::function<void(Key&)>& hook = nullptr) {
  ScriptedConsole con;
  Kit kit(con);
  // The hook has to be in place before the field runs; without one the Kit keeps its default
  // check.
  if (hook) kit.checkHotKeys = hook;
  FieldRun run;
  con.onSnap = [&](ScriptedConsole& c) { run.shown.push_back(c.Text(kRow, kCol, width)); };
  // This only queues the script. The snapshots are taken later, when the field has worked through
  // the keys before them.
  for (const std::string& k : keys) {
    if (k == "|") {
      con.Snap();
    } else {
      con.Named(k);
    }
  }
  ColourSet colours;
  colours.boxAttr = kFieldAttr;
  LocateCursor(kit, kRow, kCol);
  // Mode -1 comes back as -1 when a number was entered; FieldEmpty or FieldCancelled replaces it
  // otherwise.
  run.status = mode;
  NumberField(kit, run.value, width, colours, run.status);
  // The field must leave the cursor on its first cell, whatever was typed.
  EXPECT_EQ(CursorRow(kit), kRow);
  EXPECT_EQ(CursorCol(kit), kCol);
  run.final = con.Text(kRow, kCol, width);
  for (const SpeakerEvent& e : con.speaker) run.frequencies.push_back(e.frequency);
  // Catches a field that returns too early, for example on becoming full, with Enter still unread.
  EXPECT_TRUE(con.ScriptDone()) << "keys left after the field returned";
  return run;
}

TEST(NumberField, KeysAndModes) {
  // Mode -1 takes a minus and a half, mode 0 a minus but no half, and mode 1 digits only. The
  // point key adds ".5" as one unit of two characters, so "123" in a field of 4 has no room for
  // it, and one Backspace turns "3.5" back into "3".
  struct Case {
    const char* what;
    int width, mode;
    std::vector<std::string> keys;
    const char* shows;
    float value;
    int status;
  };
  const Case cases[] = {
      {"minus, digit, half", 5, -1, {"-", "3", ".", "Enter"}, " -3.5", -3.5f, -1},
      {"half in a width 4 field", 4, -1, {"1", "2", ".", "Enter"}, "12.5", 12.5f, -1},
      {"no room for the half after three", 4, -1, {"1", "2", "3", ".", "Enter"}, " 123", 123.0f, -1},
      {"backspace takes the whole half", 5, -1, {"3", ".", "Backspace", "Enter"}, "    3", 3.0f, -1},
      {"nothing after the half", 5, -1, {"1", ".", "2", "-", ".", "Enter"}, "  1.5", 1.5f, -1},
      {"a digit after a removed half", 5, -1, {"1", ".", "Backspace", "2", "Enter"}, "   12", 12.0f, -1},
      {"backspace one digit", 5, 0, {"4", "7", "Backspace", "Backspace", "8", "Enter"}, "    8", 8.0f, 0},
      {"mode 1 ignores minus and half", 5, 1, {"-", "1", ".", "2", "Enter"}, "   12", 12.0f, 1},
      {"mode 0 ignores the half", 3, 0, {"-", "1", ".", "2", "Enter"}, "-12", -12.0f, 0},
      {"minus only first", 3, 0, {"1", "-", "2", "Enter"}, " 12", 12.0f, 0},
      {"a lone minus is 0", 3, 0, {"-", "Enter"}, "  -", 0.0f, 0},
      {"enter on a blank field", 3, 0, {"Enter"}, "", 0.0f, FieldEmpty},
      {"enter after typing and erasing", 3, -1, {"5", "Backspace", "Enter"}, "   ", 0.0f, FieldEmpty},
      {"esc keeps the value", 3, 0, {"5", "Esc"}, "  5", 99.0f, FieldCancelled},
      {"other keys do nothing", 4, 0, {"a", "Left", "1", "+", "Space", "Enter"}, "   1", 1.0f, 0},
      {"backspace on a full field", 4, 1, {"1", "2", "3", "4", "Backspace", "5", "Enter"}, "1235", 1235.0f, 1},
      {"a full field with its half takes nothing more", 4, -1, {"1", "2", ".", "3", "Enter"}, "12.5", 12.5f, -1},
  };
  for (const Case& c : cases) {
    const FieldRun run = RunField(c.width, c.mode, c.keys);
    // An empty string here means that the cells are not compared, only value and status.
    if (*c.shows) {
      EXPECT_EQ(run.final, c.shows) << c.what;
    }
    // Exact comparison works because whole numbers and halves of this size have exact float forms.
    EXPECT_EQ(run.value, c.value) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what;
    // Ignored keys are silent, even the 3 typed when "12.5" already fills its four cells.
    EXPECT_TRUE(run.frequencies.empty()) << c.what;
  }
}

TEST(NumberField, DrawsAtTheCursorInTheBoxColourAfterEachKey) {
  ScriptedConsole con;
  Kit kit(con);
  // Seven marks from column 39 to 45 cover the five field cells and one neighbour on each side, so
  // drawing too wide would erase a mark.
  PrintAt(kit, "#######", kRow, kCol - 1, 0x07);
  std::vector<std::string> shown;
  con.onSnap = [&](ScriptedConsole& c) { shown.push_back(c.Text(kRow, kCol - 1, 7)); };
  con.Snap().Named("Backspace").Snap().Named("-").Snap().Named("3").Snap().Named(".").Snap().Named("Enter");
  ColourSet colours;
  colours.boxAttr = kFieldAttr;
  LocateCursor(kit, kRow, kCol);
  float value = 0;
  int status = -1;
  NumberField(kit, value, 5, colours, status);
  // Nothing before the first key, nothing for a Backspace on an empty field,
  // then the text moving left as it grows; the cells around stay.
  EXPECT_EQ(shown, (std::vector<std::string>{"#######", "#######", "#    -#", "#   -3#", "# -3.5#"}));
  EXPECT_TRUE(test::AttrsAre(con, kRow, kCol, kRow, kCol + 4, kFieldAttr));
  EXPECT_EQ(con.AttrAt(kRow, kCol - 1), 0x07);
  EXPECT_EQ(con.AttrAt(kRow, kCol + 5), 0x07);
}

TEST(NumberField, OvertypingAFullFieldSoundsAndEmptiesIt) {
  ScriptedConsole ref;
  Kit refKit(ref);
  // Playing the tune on a separate console yields the expected frequencies without listing its
  // notes here.
  PlayTune(refKit, 6);
  std::vector<int> tune6;
  for (const SpeakerEvent& e : ref.speaker) tune6.push_back(e.frequency);
  // With an empty reference, a field that made no sound would pass the comparisons below.
  ASSERT_FALSE(tune6.empty());

  // Five digits fill the field. The 6 sounds the tune and blanks it without being typed, so the 7
  // starts a new number.
  const FieldRun run = RunField(5, 1, {"1", "2", "3", "4", "5", "|", "6", "|", "7", "Enter"});
  EXPECT_EQ(run.shown, (std::vector<std::string>{"12345", "     "}));
  EXPECT_EQ(run.frequencies, tune6);
  EXPECT_EQ(run.value, 7.0f);  // the sixth digit is lost
  EXPECT_EQ(run.status, 1);

  // A full field of a minus and digits is full too.
  const FieldRun minus = RunField(3, 0, {"-", "4", "2", "9", "Enter"});
  // "-42" fills the three cells and the 9 empties them, so Enter finds a blank field.
  EXPECT_EQ(minus.frequencies, tune6);
  EXPECT_EQ(minus.status, FieldEmpty);
}

TEST(NumberField, EveryKeyGoesThroughTheHotKeyCheckFirst) {
  std::vector<Key> offered;
  int helpShown = 0;
  // The hook gets the key by reference, so clearing it is how it tells the field that nothing is
  // left to type.
  auto hook = [&](Key& k) {
    offered.push_back(k);
    if (k.IsExtended(scan::F1)) {
      ++helpShown;
      k.clear();
    }
    if (k.IsChar('9')) k.clear();  // a key the check serves is not typed
  };
  const FieldRun run = RunField(5, 0, {"1", "F1", "|", "9", "2", "Enter"}, hook);
  EXPECT_EQ(helpShown, 1);
  EXPECT_EQ(run.shown, (std::vector<std::string>{"    1"}));
  EXPECT_EQ(run.final, "   12");
  EXPECT_EQ(run.value, 12.0f);
  // Each key is offered exactly once and in order, including Enter and the 9 that never reaches
  // the field.
  EXPECT_EQ(offered,
            (std::vector<Key>{Key::Char('1'), Key::Extended(scan::F1), Key::Char('9'), Key::Char('2'), keys::Enter}));
}

}  // namespace
}  // namespace lm
