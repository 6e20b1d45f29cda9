// Timer, sound and the on-screen clock.
#pragma once

#include <cstdint>

#include "ui/kit.h"

namespace lm {

// ---- Timer and sound ----
uint32_t GetTicks(Kit& kit);
void WaitTicks(Kit& kit, int n);
void Tone(Kit& kit, int frequency, int ticks);
void PlayTune(Kit& kit, int n);
// The two warning tones of a refusal or a failed write: 750 Hz, then 480 Hz.
void WarningTones(Kit& kit);

// ---- On-screen clock ----
void ScreenClock(Kit& kit, int row, int col, int attr, int onOff);
// Runs the clock's tick step once for every timer tick since it last ran
// (nothing while the clock is off). ReadKey and WaitTicks call it, so the
// clock keeps going wherever the program waits.
void ClockCatchUp(Kit& kit);
// The tick count at which a running clock writes its next second: a key
// poll with nothing to read may sleep until then.
uint32_t ClockNextTick(const Kit& kit);

}  // namespace lm
