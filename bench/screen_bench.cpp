// Saving and restoring the whole screen, as every window and list does for
// the area it covers.
#include <benchmark/benchmark.h>

#include "platform/scripted_console.h"
#include "ui/kit.h"
#include "ui/screen.h"

namespace {

void BM_SaveRestoreWholeScreen(benchmark::State& state) {
  lm::ScriptedConsole con;
  for (size_t i = 0; i < con.cells.size(); ++i)
    con.cells[i] = lm::Cell{static_cast<uint8_t>(32 + i % 90), static_cast<uint8_t>(i % 128)};
  lm::Kit kit(con);
  lm::RectBuffer buffer;
  for (auto _ : state) {
    lm::SaveRect(kit, 1, 1, lm::kScreenRows, lm::kScreenCols, buffer);
    lm::RestoreRect(kit, 1, 1, lm::kScreenRows, lm::kScreenCols, buffer);
    benchmark::DoNotOptimize(con.cells.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * lm::kScreenCells);
}
BENCHMARK(BM_SaveRestoreWholeScreen);

}  // namespace
