// Ticks per second of the guide running headless: on the cover while the intro plays, and on an
// idle main screen once the menu has come to rest; and a window's tick with its redraw and sleep
// bookkeeping.
#include <benchmark/benchmark.h>

#include "guide/Guide.h"
#include "runtime/render/Scene.h"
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

// A window's tick while the intro plays: the tick, and what tells the window whether to redraw
// and whether it may sleep. Once that took three walks for the scene's signature (before the
// tick, after it, and again to redraw) and two for whether every clip holds; now the signature
// after one tick is the one before the next, and each is worked out once.
void WindowTickOnCover(benchmark::State& state, bool signatureOnce) {
  rt::RecordingSystem system;
  auto guide = std::make_unique<guide::Guide>(system);
  std::uint64_t known = rt::render::sceneSignature(guide->stage());
  int ticks = 0;
  for (auto _ : state) {
    rt::Stage& stage = guide->stage();
    const std::uint64_t before = signatureOnce ? known : rt::render::sceneSignature(stage);
    stage.tick();
    const bool holds = rt::render::everyClipHolds(stage);
    if (!signatureOnce) benchmark::DoNotOptimize(rt::render::everyClipHolds(stage));
    known = rt::render::sceneSignature(stage);
    if (!signatureOnce) benchmark::DoNotOptimize(rt::render::sceneSignature(stage));
    benchmark::DoNotOptimize(holds && known == before);
    if (++ticks == 130) {
      state.PauseTiming();
      guide = std::make_unique<guide::Guide>(system);
      known = rt::render::sceneSignature(guide->stage());
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(WindowTickOnCover, walks_as_before, false);
BENCHMARK_CAPTURE(WindowTickOnCover, signature_once, true);

}  // namespace
