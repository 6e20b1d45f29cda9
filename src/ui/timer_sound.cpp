// Timer ticks, the speaker and the on-screen clock.
#include <array>
#include <string>

#include "ui/screen.h"

namespace lm {
namespace {

// The tunes: each is introduced by the word -n, then its note count, then
// (frequency, ticks) pairs.
constexpr std::array<int16_t, 100> kTunes = {
    -1, 1, 100, 5,
    -2, 1, 200, 5,
    -3, 1, 400, 5,
    -4, 1, 800, 5,
    -5, 1, 1600, 5,
    -6, 4, 659, 1, 523, 1, 659, 1, 523, 1,
    -7, 10, 300, 1, 350, 1, 400, 1, 450, 1, 500, 1, 550, 1, 600, 1, 650, 1, 700, 1, 750, 1,
    -8, 8, 1000, 1, 1100, 1, 1200, 1, 1300, 1, 1400, 1, 1500, 1, 1600, 1, 1700, 1,
    -9, 6, 200, 1, 400, 1, 800, 1, 1600, 1, 3200, 1, 6400, 1,
    -10, 7, 220, 1, 330, 1, 440, 1, 660, 1, 880, 1, 1319, 1, 1760, 1,
};

constexpr int kTicksPerClockSecond = 18;

// One timer tick of the clock: every 18th tick it counts a second and
// writes the time.
void ClockTickStep(Kit& kit) {
  if (--kit.clockCountdown > 0) return;
  int carry = 0;
  if (++kit.clockSeconds >= 60) {
    kit.clockSeconds = 0;
    carry = 1;
  }
  kit.clockMinutes += carry;
  carry = 0;
  if (kit.clockMinutes >= 60) {
    kit.clockMinutes = 0;
    carry = 1;
  }
  kit.clockHours = (kit.clockHours + carry) % 24;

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
  kit.clockCountdown = kTicksPerClockSecond;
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
  ClockTickStep(kit);
  // Ticks before this moment are covered by the time just read.
  kit.clockLastTick = kit.con.Ticks();
  kit.clockOn = true;
  kit.con.WakeAt(kit.clockLastTick + static_cast<uint32_t>(kit.clockCountdown));
}

void ClockCatchUp(Kit& kit) {
  if (!kit.clockOn) return;
  const uint32_t now = kit.con.Ticks();
  // The count restarts at midnight; count that as one tick.
  const uint32_t elapsed = now >= kit.clockLastTick ? now - kit.clockLastTick : 1;
  kit.clockLastTick = now;
  for (uint32_t i = 0; i < elapsed; ++i) ClockTickStep(kit);
  // The next second is due when the countdown runs out.
  kit.con.WakeAt(now + static_cast<uint32_t>(kit.clockCountdown));
}

}  // namespace lm
