/*
 * Checks the numeric entry field in two ways: whole runs of EditNumber fed with key names from a
 * scripted console, and a NumberField opened directly and handed events one at a time. Both end in
 * a FieldOutcome and, unless the field was cancelled, a value. The tests also look at the cells
 * drawn, the cursor, the speaker and the hot-key check that sees keys before the field does. The
 * script has to be queued before EditNumber is called, because the call returns only when the
 * field has ended.
 */
#include "ui/number_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"

namespace lm {
namespace {

constexpr int kRow = 23, kCol = 40;
constexpr uint8_t kFieldAttr = 0x4E;

// What one run of a field left behind, copied out because the console dies with RunField.
struct FieldRun {
  // No case types 99, so finding it afterwards shows that no value was taken over.
  float value = 99.0f;  // kept after Esc
  FieldOutcome outcome = FieldOutcome::Editing;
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
  // Replaced only when a test brings its own check; otherwise the Kit keeps the one it was built
  // with.
  if (hook) kit.checkHotKeys = hook;
  FieldRun run;
  // Runs when the script reaches a Snap, in the middle of EditNumber, so it catches the field
  // between two keys.
  con.onSnap = [&](ScriptedConsole& c) { run.shown.push_back(c.Text(kRow, kCol, width)); };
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
  // The empty optional means that no value is offered, so the field starts blank.
  const FieldAnswer answer = EditNumber(kit, {width, mode, std::nullopt}, colours);
  run.outcome = answer.outcome;
  if (answer.outcome != FieldOutcome::Cancelled) run.value = answer.value;
  // However the field ends, the cursor must be back on its first cell.
  EXPECT_EQ(CursorRow(kit), kRow);
  EXPECT_EQ(CursorCol(kit), kCol);
  run.final = con.Text(kRow, kCol, width);
  for (const SpeakerEvent& e : con.speaker) run.frequencies.push_back(e.frequency);
  // Catches a field that ends too early, for instance on a key before Enter.
  EXPECT_TRUE(con.ScriptDone()) << "keys left after the field returned";
  return run;
}

constexpr auto kEntered = FieldOutcome::Entered;
constexpr auto kEmpty = FieldOutcome::Empty;
constexpr auto kCancelled = FieldOutcome::Cancelled;

// The modes differ in what they accept: -1 takes a minus and a half, 0 a minus but no half, 1
// digits alone. A point adds ".5" in one step and Backspace removes both characters again. It
// needs two free cells: in width 4, "12" becomes "12.5", but "123" would need five and the point
// is ignored.
TEST(NumberField, KeysAndModes) {
  struct Case {
    const char* what;
    int width, mode;
    std::vector<std::string> keys;
    const char* shows;
    float value;
    FieldOutcome outcome;
  };
  const Case cases[] = {
      {"minus, digit, half", 5, -1, {"-", "3", ".", "Enter"}, " -3.5", -3.5f, kEntered},
      {"half in a width 4 field", 4, -1, {"1", "2", ".", "Enter"}, "12.5", 12.5f, kEntered},
      {"no room for the half after three", 4, -1, {"1", "2", "3", ".", "Enter"}, " 123", 123.0f, kEntered},
      {"backspace takes the whole half", 5, -1, {"3", ".", "Backspace", "Enter"}, "    3", 3.0f, kEntered},
      {"nothing after the half", 5, -1, {"1", ".", "2", "-", ".", "Enter"}, "  1.5", 1.5f, kEntered},
      {"a digit after a removed half", 5, -1, {"1", ".", "Backspace", "2", "Enter"}, "   12", 12.0f, kEntered},
      {"backspace one digit", 5, 0, {"4", "7", "Backspace", "Backspace", "8", "Enter"}, "    8", 8.0f, kEntered},
      {"mode 1 ignores minus and half", 5, 1, {"-", "1", ".", "2", "Enter"}, "   12", 12.0f, kEntered},
      {"mode 0 ignores the half", 3, 0, {"-", "1", ".", "2", "Enter"}, "-12", -12.0f, kEntered},
      {"minus only first", 3, 0, {"1", "-", "2", "Enter"}, " 12", 12.0f, kEntered},
      {"a lone minus is 0", 3, 0, {"-", "Enter"}, "  -", 0.0f, kEntered},
      {"enter on a blank field", 3, 0, {"Enter"}, "", 0.0f, kEmpty},
      {"enter after typing and erasing", 3, -1, {"5", "Backspace", "Enter"}, "   ", 0.0f, kEmpty},
      {"esc keeps the value", 3, 0, {"5", "Esc"}, "  5", 99.0f, kCancelled},
      {"other keys do nothing", 4, 0, {"a", "Left", "1", "+", "Space", "Enter"}, "   1", 1.0f, kEntered},
      {"backspace on a full field", 4, 1, {"1", "2", "3", "4", "Backspace", "5", "Enter"}, "1235", 1235.0f, kEntered},
      {"a full field with its half takes nothing more", 4, -1, {"1", "2", ".", "3", "Enter"}, "12.5", 12.5f, kEntered},
  };
  for (const Case& c : cases) {
    const FieldRun run = RunField(c.width, c.mode, c.keys);
    // An empty shows means the cells are not compared, as for the field left blank.
    if (*c.shows) {
      EXPECT_EQ(run.final, c.shows) << c.what;
    }
    EXPECT_EQ(run.value, c.value) << c.what;
    EXPECT_EQ(run.outcome, c.outcome) << c.what;
    // No case may sound, not even the digit typed after a full "12.5": a half at the end makes the
    // field ignore it, where a field full of digits would be emptied with a tune.
    EXPECT_TRUE(run.frequencies.empty()) << c.what;
  }
}

TEST(NumberField, DrawsAtTheCursorInTheBoxColourAfterEachKey) {
  ScriptedConsole con;
  Kit kit(con);
  // Seven marks from one column before the field to one after it, so a write outside its five
  // cells would show.
  PrintAt(kit, "#######", kRow, kCol - 1, 0x07);
  std::vector<std::string> shown;
  con.onSnap = [&](ScriptedConsole& c) { shown.push_back(c.Text(kRow, kCol - 1, 7)); };
  con.Snap().Named("Backspace").Snap().Named("-").Snap().Named("3").Snap().Named(".").Snap().Named("Enter");
  ColourSet colours;
  colours.boxAttr = kFieldAttr;
  LocateCursor(kit, kRow, kCol);
  EXPECT_EQ(EditNumber(kit, {5, kFieldHalves, std::nullopt}, colours).value, -3.5f);
  // Nothing before the first key, nothing for a Backspace on an empty field,
  // then the text moving left as it grows; the cells around stay.
  EXPECT_EQ(shown, (std::vector<std::string>{"#######", "#######", "#    -#", "#   -3#", "# -3.5#"}));
  // All five cells take the box colour, the blanks before the number too, while the neighbours
  // keep 0x07.
  EXPECT_TRUE(test::AttrsAre(con, kRow, kCol, kRow, kCol + 4, kFieldAttr));
  EXPECT_EQ(con.AttrAt(kRow, kCol - 1), 0x07);
  EXPECT_EQ(con.AttrAt(kRow, kCol + 5), 0x07);
}

TEST(NumberField, OvertypingAFullFieldSoundsAndEmptiesIt) {
  // Tune 6 is played on a console of its own to learn its frequencies, so this test need not
  // repeat the notes.
  ScriptedConsole ref;
  Kit refKit(ref);
  PlayTune(refKit, 6);
  std::vector<int> tune6;
  for (const SpeakerEvent& e : ref.speaker) tune6.push_back(e.frequency);
  // Without this, a silent tune would match a silent field and the comparisons below would prove
  // nothing.
  ASSERT_FALSE(tune6.empty());

  // Five digits fill the width; the 6 empties the field and is not typed itself, so the 7 starts a
  // new number.
  const FieldRun run = RunField(5, 1, {"1", "2", "3", "4", "5", "|", "6", "|", "7", "Enter"});
  EXPECT_EQ(run.shown, (std::vector<std::string>{"12345", "     "}));
  EXPECT_EQ(run.frequencies, tune6);
  EXPECT_EQ(run.value, 7.0f);  // the sixth digit is lost
  EXPECT_EQ(run.outcome, kEntered);

  // A full field of a minus and digits is full too.
  const FieldRun minus = RunField(3, 0, {"-", "4", "2", "9", "Enter"});
  EXPECT_EQ(minus.frequencies, tune6);
  // "-42" fills three cells and the 9 empties them, so Enter finds nothing to take.
  EXPECT_EQ(minus.outcome, kEmpty);
}

TEST(NumberField, EveryKeyGoesThroughTheHotKeyCheckFirst) {
  std::vector<Key> offered;
  int helpShown = 0;
  // The check gets the key by reference, and clearing it keeps it from the field. The key is
  // recorded first, so the list also holds those cleared here.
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
  // F1 left the typed 1 as it was.
  EXPECT_EQ(run.shown, (std::vector<std::string>{"    1"}));
  EXPECT_EQ(run.final, "   12");
  EXPECT_EQ(run.value, 12.0f);
  EXPECT_EQ(offered,
            (std::vector<Key>{Key::Char('1'), Key::Extended(scan::F1), Key::Char('9'), Key::Char('2'), keys::Enter}));
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// An offered value stands as a whole until the first key that can start a number: 7 replaces
// "-3.5" rather than adding to it, and Backspace empties the field instead of removing the half.
// Enter without a change gives Kept, not Entered, so a caller can tell the two apart.
TEST(NumberField, AnOfferedValueIsShownKeptOrReplaced) {
  struct Case {
    const char* what;
    // A default Event stands for a poll that brought nothing; it must leave the offer in place.
    std::vector<Event> events;
    const char* shows;  // the field's cells when it ended
    FieldOutcome outcome;
    float value;
  };
  const Event enter(keys::Enter);
  const Case cases[] = {
      {"Enter keeps it", {Event(), enter}, " -3.5", FieldOutcome::Kept, -3.5f},
      {"a key that does not start a value is passed over",
       {Event(Key::Char('x')), enter},
       " -3.5",
       FieldOutcome::Kept,
       -3.5f},
      {"a digit starts a new value", {Event(Key::Char('7')), enter}, "    7", FieldOutcome::Entered, 7.0f},
      {"a minus too", {Event(Key::Char('-')), Event(Key::Char('2')), enter}, "   -2", FieldOutcome::Entered, -2.0f},
      {"Backspace empties it", {Event(keys::Backspace), enter}, "     ", FieldOutcome::Empty, 0.0f},
      {"Esc leaves it", {Event(keys::Esc)}, " -3.5", FieldOutcome::Cancelled, 0.0f},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    Kit kit(con);
    ColourSet colours;
    colours.boxAttr = kFieldAttr;
    LocateCursor(kit, kRow, kCol);
    NumberField field;
    field.Open(kit, {5, kFieldHalves, -3.5f}, colours);
    // The offer is on the screen before any event has been handled.
    EXPECT_EQ(con.Text(kRow, kCol, 5), " -3.5") << c.what;  // drawn at once
    FieldOutcome outcome = FieldOutcome::Editing;
    for (size_t i = 0; i < c.events.size(); ++i) {
      outcome = field.Handle(c.events[i]);
      // Every event but the last must leave the field open; the last one gives the outcome checked
      // below.
      if (i + 1 < c.events.size()) {
        EXPECT_EQ(outcome, FieldOutcome::Editing) << c.what << ", event " << i;
      }
    }
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(con.Text(kRow, kCol, 5), c.shows) << c.what;
    // After Esc the value is not looked at, so the 0 in that case is just a filler.
    if (outcome != FieldOutcome::Cancelled) {
      EXPECT_EQ(field.Value(), c.value) << c.what;
    }
  }
}

}  // namespace
}  // namespace lm
