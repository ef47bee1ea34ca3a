// Ticks per second of the guide running headless: on the cover while the intro plays, and on an
// idle main screen once the menu has come to rest.
#include <benchmark/benchmark.h>

#include "guide/Guide.h"
#include "runtime/system/RecordingSystem.h"

namespace {

void CoverDuringIntro(benchmark::State& state) {
  rt::RecordingSystem system;
  auto guide = std::make_unique<guide::Guide>(system);
  int ticks = 0;
  for (auto _ : state) {
    guide->stage().tick();
    // Stay inside the intro: start again before it hands over at its frame 140.
    if (++ticks == 130) {
      state.PauseTiming();
      guide = std::make_unique<guide::Guide>(system);
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CoverDuringIntro);

void IdleMainScreen(benchmark::State& state) {
  rt::RecordingSystem system;
  guide::Guide guide(system);
  guide.stage().dispatchSwipe(-1, 0);
  for (int i = 0; i < 20; ++i) guide.stage().tick();
  for (auto _ : state) guide.stage().tick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IdleMainScreen);

}  // namespace
