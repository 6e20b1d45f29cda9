// Timer ticks, the speaker and the on-screen clock.
#include "ui/timer_sound.h"

#include <array>
#include <string>

#include "ui/screen.h"

namespace lm {
namespace {

// The tunes: each is introduced by the word -n, then its note count, then
// (frequency, ticks) pairs.
constexpr std::array<int16_t, 100> kTunes = {
    -1,   1, 100,  5, -2,   1,  200,  5, -3,   1, 400,  5, -4,   1, 800,  5, -5,   1, 1600, 5, -6,   4, 659, 1, 523, 1,
    659,  1, 523,  1, -7,   10, 300,  1, 350,  1, 400,  1, 450,  1, 500,  1, 550,  1, 600,  1, 650,  1, 700, 1, 750, 1,
    -8,   8, 1000, 1, 1100, 1,  1200, 1, 1300, 1, 1400, 1, 1500, 1, 1600, 1, 1700, 1, -9,   6, 200,  1, 400, 1, 800, 1,
    1600, 1, 3200, 1, 6400, 1,  -10,  7, 220,  1, 330,  1, 440,  1, 660,  1, 880,  1, 1319, 1, 1760, 1,
};

constexpr int kTicksPerClockSecond = 18;

// Writes the clock's 11 cells: hh:mm:ss and "am" or "pm", 12-hour form.
void ShowClock(Kit& kit) {
  int shown = kit.clockHours % 12;
  if (shown == 0) shown = 12;
  std::string text;
  auto two = [&text](int v) {
    text.push_back(static_cast<char>('0' + v / 10 % 10));
    text.push_back(static_cast<char>('0' + v % 10));
  };
  two(shown);
  text.push_back(':');
  two(kit.clockMinutes);
  text.push_back(':');
  two(kit.clockSeconds);
  text += kit.clockHours < 12 ? " am" : " pm";
  PrintAt(kit, text, kit.clockRow, kit.clockCol, kit.clockAttr);
}

// Adds seconds to the clock's own time of day, carrying into minutes and
// hours; hours count modulo 24.
void AddSeconds(Kit& kit, uint32_t seconds) {
  const uint32_t day = 86400;
  uint32_t t = static_cast<uint32_t>(kit.clockHours * 3600 + kit.clockMinutes * 60 + kit.clockSeconds);
  t = (t + seconds % day) % day;
  kit.clockHours = static_cast<int>(t / 3600);
  kit.clockMinutes = static_cast<int>(t / 60 % 60);
  kit.clockSeconds = static_cast<int>(t % 60);
}

// elapsed timer ticks of the clock: every 18th tick counts a second. After
// any number of ticks the time is written once, if a second was counted.
void ClockTicks(Kit& kit, uint32_t elapsed) {
  const auto countdown = static_cast<uint32_t>(kit.clockCountdown > 0 ? kit.clockCountdown : 1);
  if (elapsed < countdown) {
    kit.clockCountdown = static_cast<int>(countdown - elapsed);
    return;
  }
  const uint32_t after = elapsed - countdown;  // ticks after the first second
  AddSeconds(kit, 1 + after / kTicksPerClockSecond);
  kit.clockCountdown = static_cast<int>(kTicksPerClockSecond - after % kTicksPerClockSecond);
  ShowClock(kit);
}

}  // namespace

uint32_t GetTicks(Kit& kit) { return kit.con.Ticks(); }

void WaitTicks(Kit& kit, int n) {
  for (int i = 0; i < n; ++i) {
    kit.con.WaitTick();
    ClockCatchUp(kit);
  }
}

void Tone(Kit& kit, int frequency, int ticks) {
  if (frequency < 37) return;
  kit.con.Speaker(frequency);
  WaitTicks(kit, ticks);
  kit.con.Speaker(0);
}

void WarningTones(Kit& kit) {
  Tone(kit, 750, 2);
  Tone(kit, 480, 2);
}

void PlayTune(Kit& kit, int n) {
  WaitTicks(kit, 1);
  if (n < 1 || n > 10) return;
  size_t at = 0;
  while (at < kTunes.size() && kTunes[at] != -n) ++at;
  if (at + 1 >= kTunes.size()) return;
  const int notes = kTunes[at + 1];
  size_t p = at + 2;
  for (int i = 0; i < notes && p + 1 < kTunes.size(); ++i, p += 2) {
    kit.con.Speaker(kTunes[p]);
    WaitTicks(kit, kTunes[p + 1]);
  }
  kit.con.Speaker(0);
}

void ScreenClock(Kit& kit, int row, int col, int attr, int onOff) {
  if (onOff == 0) {
    kit.clockOn = false;
    return;
  }
  if (onOff != 1) return;
  kit.clockRow = row;
  kit.clockCol = col;
  kit.clockAttr = attr;
  const DateTime now = kit.con.Now();
  kit.clockHours = now.hour;
  kit.clockMinutes = now.minute;
  kit.clockSeconds = now.second;
  kit.clockCountdown = 1;
  ClockTicks(kit, 1);
  // Ticks before this moment are covered by the time just read.
  kit.clockLastTick = kit.con.Ticks();
  kit.clockOn = true;
  kit.con.WakeAt(ClockNextTick(kit));
}

void ClockCatchUp(Kit& kit) {
  if (!kit.clockOn) return;
  const uint32_t now = kit.con.Ticks();
  // The count restarts at midnight.
  const uint32_t elapsed = now >= kit.clockLastTick ? now - kit.clockLastTick : now + kTicksPerDay - kit.clockLastTick;
  kit.clockLastTick = now;
  ClockTicks(kit, elapsed);
  // The next second is due when the countdown runs out.
  kit.con.WakeAt(ClockNextTick(kit));
}

uint32_t ClockNextTick(const Kit& kit) {
  const uint32_t next = kit.clockLastTick + static_cast<uint32_t>(kit.clockCountdown > 0 ? kit.clockCountdown : 1);
  return next >= kTicksPerDay ? next - kTicksPerDay : next;
}

}  // namespace lm
