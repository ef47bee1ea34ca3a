// Compose times of whole frames at the design size (1280 × 800), the way the window draws them:
// every frame of the intro on the cover, the section menu's entrance, and the text entrances of
// every screen that has one. Each screen is shown fresh, so its first frame pays for rasterising
// its pictures and text; that frame is reported apart ("arrival") from the frames that follow.
// A drag through the sections times every frame while the screen follows the finger and slides on,
// with the neighbouring screen drawn beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "embedded/GuideAssets.h"
#include "guide/Guide.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/PictureCache.h"
#include "runtime/render/Scene.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/TextService.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double timeRender(rt::render::FrameRenderer& renderer, const rt::Stage& stage) {
  const auto start = std::chrono::steady_clock::now();
  auto image = renderer.render(stage, kWidth, kHeight);
  benchmark::DoNotOptimize(image.pixels);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void report(benchmark::State& state, const std::vector<double>& arrivals,
            const std::vector<double>& frames) {
  state.counters["frames"] = double(frames.size());
  state.counters["p50_ms"] = percentile(frames, 0.5);
  state.counters["p99_ms"] = percentile(frames, 0.99);
  state.counters["max_ms"] = percentile(frames, 1.0);
  if (!arrivals.empty()) state.counters["arrival_p50_ms"] = percentile(arrivals, 0.5);
  if (!arrivals.empty()) state.counters["arrival_max_ms"] = percentile(arrivals, 1.0);
}

// Whether a block the clip shows now moves in by a motion of the layout.
bool showsTextEntrance(const rt::Stage& stage) {
  bool found = false;
  stage.forEachObject([&](rt::DisplayObject& object) {
    for (const auto* block : rt::text::displayedBlocks(object)) {
      if (object.kind().textMotions.contains(block->instanceName)) found = true;
    }
  });
  return found;
}

// Ticks `frames` times after an arrival, timing each frame.
void play(rt::Stage& stage, rt::render::FrameRenderer& renderer, int frames,
          std::vector<double>& arrivals, std::vector<double>& times) {
  arrivals.push_back(timeRender(renderer, stage));
  for (int i = 0; i < frames; ++i) {
    stage.tick();
    times.push_back(timeRender(renderer, stage));
  }
}

void BM_ComposeIntro(benchmark::State& state) {
  for (auto _ : state) {
    rt::RecordingSystem system;
    guide::Guide guide(system);
    rt::render::FrameRenderer renderer(guide::pictures());
    std::vector<double> arrivals, times;
    play(guide.stage(), renderer, 138, arrivals, times);
    report(state, arrivals, times);
  }
}
BENCHMARK(BM_ComposeIntro)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ComposeMenuEntrance(benchmark::State& state) {
  for (auto _ : state) {
    rt::RecordingSystem system;
    guide::Guide guide(system);
    rt::render::FrameRenderer renderer(guide::pictures());
    std::vector<double> arrivals, times;
    for (int visit = 0; visit < 5; ++visit) {
      guide.stage().root()->goToAndHold("main");
      play(guide.stage(), renderer, 12, arrivals, times);
      guide.stage().root()->goToFrameAndHold(1);
    }
    report(state, arrivals, times);
  }
}
BENCHMARK(BM_ComposeMenuEntrance)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every screen whose text enters, each shown fresh for 40 frames.
void BM_ComposeTextEntrances(benchmark::State& state) {
  for (auto _ : state) {
    rt::RecordingSystem system;
    guide::Guide guide(system);
    rt::Stage& stage = guide.stage();
    rt::render::FrameRenderer renderer(guide::pictures());
    std::vector<double> arrivals, times;
    int screens = 0;
    for (int frame = 3; frame <= stage.root()->totalFrames(); ++frame) {
      stage.root()->goToFrameAndHold(frame);
      if (stage.root()->currentFrame() != frame) continue;
      // The entrance may begin some frames after the arrival.
      bool entering = false;
      std::vector<double> screenTimes;
      play(stage, renderer, 0, arrivals, screenTimes);
      for (int i = 0; i < 40; ++i) {
        stage.tick();
        entering = entering || showsTextEntrance(stage);
        screenTimes.push_back(timeRender(renderer, stage));
      }
      if (!entering) {
        arrivals.pop_back();
        continue;
      }
      ++screens;
      times.insert(times.end(), screenTimes.begin(), screenTimes.end());
    }
    report(state, arrivals, times);
    state.counters["screens"] = screens;
  }
}
BENCHMARK(BM_ComposeTextEntrances)->Iterations(1)->Unit(benchmark::kMillisecond);

// A reader drags through the sections screen by screen, as on a tablet, at the window size the
// first two arguments give. As the window does, the screens a drag may pull in are drawn ahead as
// soon as a screen is shown, their pictures on the renderer's own thread. With a third argument
// of 0 the reader waits until the screen rests and everything is drawn ahead; with N > 0 the
// reader drags after N ticks of real time, while the entrance plays and the thread may still
// draw. Then a drag pulls the next screen in across two thirds of the stage at the display's pace
// (a move every 16 ms) and the release slides it the rest of the way, the guide ticking at its own
// rate throughout. Every frame drawn while the screen is away from its place counts; the frames of
// the entrance before the drag, and what the input's moves cost, are reported apart.
void BM_ComposeDrag(benchmark::State& state) {
  constexpr std::uint32_t kMoveMs = 16;
  constexpr int kMoves = 40, kMostTicksToRest = 200;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int pauseTicks = static_cast<int>(state.range(2));
  for (auto _ : state) {
    rt::RecordingSystem system;
    guide::Guide guide(system);
    rt::Stage& stage = guide.stage();
    rt::render::FrameRenderer renderer(guide::pictures());
    std::vector<double> times, moves, entrance;
    const double frameMs = 1000.0 / guide.layout().framesPerSecond;
    std::uint32_t now = 0;
    double nextTick = 0;
    const auto passTime = [&](std::uint32_t ms) {
      now += ms;
      stage.input().advance(now);
      for (; nextTick <= now; nextTick += frameMs) stage.tick();
    };
    const auto render = [&] {
      const auto start = std::chrono::steady_clock::now();
      auto image = renderer.render(stage, width, height);
      benchmark::DoNotOptimize(image.pixels);
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
          .count();
    };
    stage.root()->goToFrameAndHold(3);
    int drags = 0;
    for (int screen = 3; screen < 126 && stage.root()->currentFrame() == screen; ++screen) {
      render();  // the screen's arrival, drawn while the last slide ended
      renderer.forgetWarmed();
      stage.input().follow().visitNeighbours(
          [&](const rt::Stage& neighbour) { renderer.warm(neighbour, width, height); });
      if (pauseTicks == 0) {
        for (int i = 0; i < kMostTicksToRest && !rt::render::everyClipHolds(stage); ++i) {
          passTime(static_cast<std::uint32_t>(frameMs));
          render();
        }
        renderer.finishWarming();
      }
      for (int i = 0; i < pauseTicks; ++i) {
        passTime(static_cast<std::uint32_t>(frameMs));
        entrance.push_back(render());
        std::this_thread::sleep_for(
            std::chrono::duration<double, std::milli>(frameMs - entrance.back()));
      }
      const double from = 1100, to = 1100 - guide.layout().width * 2 / 3;
      stage.input().pointerDown(1, {from, 400}, now);
      for (int i = 1; i <= kMoves; ++i) {
        passTime(kMoveMs);
        const auto moveStart = std::chrono::steady_clock::now();
        stage.input().pointerMove(1, {from + (to - from) * i / kMoves, 400}, now);
        moves.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - moveStart)
                .count());
        times.push_back(render());
      }
      passTime(kMoveMs);
      stage.input().pointerUp(1, {to, 400}, now);
      while (stage.input().follow().active()) {
        times.push_back(render());
        passTime(kMoveMs);
      }
      ++drags;
    }
    report(state, {}, times);
    state.counters["drags"] = drags;
    // What the finger's moves cost the input before the frame is drawn.
    state.counters["move_max_ms"] = percentile(moves, 1.0);
    if (!entrance.empty()) state.counters["entrance_max_ms"] = percentile(entrance, 1.0);
  }
}
BENCHMARK(BM_ComposeDrag)
    ->Args({1280, 800, 0})
    ->Args({1920, 1080, 0})
    ->Args({1280, 800, 8})
    ->Args({1920, 1080, 8})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Each picture of the layout drawn once at its size on the design stage, from the parsed SVG; the
// label names the slowest.
void BM_RasterisePictures(benchmark::State& state) {
  const rt::Layout& layout = guide::builtLayout();
  for (auto _ : state) {
    rt::render::PictureCache cache(guide::pictures(), 0);
    std::vector<std::pair<double, std::string>> times;
    for (const auto& kind : layout.kinds) {
      for (const auto& picture : kind->pictures) {
        const auto start = std::chrono::steady_clock::now();
        cache.raster(picture.asset, static_cast<int>(picture.rect.width),
                     static_cast<int>(picture.rect.height));
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.emplace_back(took.count(), picture.asset);
      }
    }
    std::sort(times.rbegin(), times.rend());
    std::vector<double> values;
    for (const auto& [ms, asset] : times) values.push_back(ms);
    state.counters["pictures"] = double(times.size());
    state.counters["p50_ms"] = percentile(values, 0.5);
    state.counters["max_ms"] = percentile(values, 1.0);
    std::string slowest;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, times.size()); ++i) {
      slowest += times[i].second + " " + std::to_string(int(times[i].first)) + " ms; ";
    }
    state.SetLabel(slowest);
  }
}
BENCHMARK(BM_RasterisePictures)->Iterations(1)->Unit(benchmark::kMillisecond);
