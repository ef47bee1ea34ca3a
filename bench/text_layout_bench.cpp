// Parse, lay out and rasterise text blocks: the guide's own blocks (every content clip's and the
// about section's, as built into the program, with the layouts the build made of them), and
// blocks shaped like them (a few lines of bold Persian at 25 to 60 px, mostly 45, in boxes about
// 760 px wide, 143 of them as in a full run of the guide) that keep their shape when the texts are
// edited and are laid out by Pango.
// Each "FirstStart" figure is a cold start only when it runs alone in its process:
//   text_layout_bench --benchmark_filter=BM_FirstStartGuideBlocks
//   text_layout_bench --benchmark_filter=BM_FirstStartPangoGuideBlocks
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"
#include "embedded/LaidOutAtBuild.h"
#include "fixtures/OrdinaryMarkup.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/text/engine/LayoutEngine.h"
#include "runtime/text/engine/LayoutPack.h"
#include "text/EmbeddedFonts.h"

namespace {

constexpr int kBlocks = 143;

constexpr const char* kWords[] = {"زائران",
                                  "پیش",
                                  "از",
                                  "ورود",
                                  "به",
                                  "حرم،",
                                  "لحظه‌ای",
                                  "در",
                                  "آستانه",
                                  "می‌ایستند",
                                  "و",
                                  "سلام",
                                  "می‌دهند.",
                                  "این",
                                  "راهنما",
                                  "شما",
                                  "را",
                                  "گام",
                                  "با",
                                  "مسیر،",
                                  "آداب",
                                  "زیارت",
                                  "تاریخ",
                                  "مکان",
                                  "آشنا",
                                  "می‌کند.",
                                  "تپه",
                                  "غروب",
                                  "منظره‌ای",
                                  "آرام",
                                  "دل‌نشین",
                                  "شهر",
                                  "چشم",
                                  "می‌گذارد.",
                                  "روزهای",
                                  "شلوغ",
                                  "بهتر",
                                  "است",
                                  "زودتر",
                                  "راه",
                                  "بیفتید",
                                  "آب",
                                  "همراه",
                                  "داشته",
                                  "باشید.",
                                  "صحن",
                                  "گنبد",
                                  "نور",
                                  "چراغ‌ها",
                                  "شب",
                                  "روشن",
                                  "است."};

constexpr int kSizes[] = {45, 44, 40, 42, 43, 30, 32, 25, 60, 56, 46, 41, 33, 39, 54, 35};
constexpr int kSizeCounts[] = {83, 17, 11, 7, 5, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1};

std::string run(const std::string& text, int size, const char* family = "Guide Arabic") {
  return fixtures::span(text, fixtures::withKey(fixtures::withKey(fixtures::kOrdinaryRun,
                                                                  "fontSize", std::to_string(size)),
                                                "fontFamily", family));
}

std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string words(std::size_t length, std::size_t& next) {
  std::string text;
  while (characters(text) < length) {
    if (!text.empty()) text += ' ';
    text += kWords[next++ % std::size(kWords)];
  }
  return text;
}

struct Block {
  std::string markup;
  double width;
  double height;
};

// 13 to 287 characters, median about 131; sizes as often as in the guide; every seventh block
// has a digit run in the digit font, every eighth a second paragraph.
std::vector<Block> guideLikeBlocks() {
  std::vector<int> sizes;
  for (std::size_t i = 0; i < std::size(kSizes); ++i)
    sizes.insert(sizes.end(), kSizeCounts[i], kSizes[i]);
  std::vector<Block> blocks;
  std::size_t next = 0;
  for (int i = 0; i < kBlocks; ++i) {
    const double share = static_cast<double>((i * 37) % kBlocks) / (kBlocks - 1);
    const auto length = static_cast<std::size_t>(13 + 274 * std::pow(share, 1.2));
    const int size = sizes[static_cast<std::size_t>((i * 53) % kBlocks)];
    std::string runs = run(words(length, next), size);
    if (i % 7 == 0) runs += run(" ", size) + run("12", size, "B Compset");
    std::string paragraphs = fixtures::paragraph(runs);
    if (i % 8 == 0) paragraphs += fixtures::paragraph(run(words(40, next), size));
    blocks.push_back({fixtures::document(paragraphs), 700.0 + (i % 5) * 30.0, 280});
  }
  return blocks;
}

const std::vector<Block>& blocks() {
  static const std::vector<Block> all = guideLikeBlocks();
  return all;
}

// Every block the guide registers, once each: 141. A full run registers 143 documents, since the
// credits button registers its one block for three of its states; and the two copies of a
// two-phase clip's block share one look, so the renderer draws fewer still ("looks").
const std::vector<Block>& guideBlocks() {
  static const std::vector<Block> all = [] {
    std::vector<Block> found;
    auto add = [&](const guide::CatalogueBlock& block) {
      found.push_back({block.markup, block.box.width, block.box.height});
    };
    for (const auto& clip : guide::builtCatalogue().clips) {
      for (const auto& block : clip.blocks) add(block);
    }
    for (const auto& block : guide::builtAboutTexts().blocks) add(block);
    return found;
  }();
  return all;
}

enum class Layouts { MadeAtBuild, ByPango };

// The fonts and, as the programs have them, the layouts the build made with them.
void registerFonts(Layouts layouts = Layouts::MadeAtBuild) {
  for (const auto& font : guide::embeddedFonts()) {
    rt::fonts::FontList::shared().registerFont(font, guide::embeddedAssets());
  }
  if (layouts == Layouts::MadeAtBuild) rt::text::useLayoutsMadeAtBuild(guide::textLayouts());
}

// What a text service does once for a block: parse as registration does, lay out, rasterise.
std::size_t processBlock(const Block& block) {
  const rt::markup::Settings saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreProcessingInstructions(false);
  rt::markup::Parser::setIgnoreWhitespace(false);
  rt::markup::Parser::setPrettyPrinting(false);
  const auto parsed = rt::markup::Document::parse(block.markup);
  rt::markup::Parser::setSettings(saved);
  const rt::text::RasterImage image =
      rt::text::layOut(*parsed, block.width, block.height).rasterize(1);
  return image.pixels.size();
}

double processAll(const std::vector<Block>& all, std::vector<double>* perBlockSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (const Block& block : all) {
    const auto blockStart = Clock::now();
    benchmark::DoNotOptimize(processBlock(block));
    if (perBlockSeconds != nullptr) {
      perBlockSeconds->push_back(std::chrono::duration<double>(Clock::now() - blockStart).count());
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Blocks that draw the same pixels (one markup in one box), as the renderer counts them: it draws
// each look once.
std::size_t looks(const std::vector<Block>& all) {
  std::set<std::tuple<std::string, double, double>> distinct;
  for (const Block& block : all) distinct.emplace(block.markup, block.width, block.height);
  return distinct.size();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The first text of the process: font registration, Pango's and fontconfig's first use, every
// glyph rasterised for the first time. Runs once, before anything else has warmed up.
void firstStart(benchmark::State& state, const std::vector<Block>& all,
                Layouts layouts = Layouts::MadeAtBuild) {
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    registerFonts(layouts);
    const auto registered = Clock::now();
    std::vector<double> perBlock;
    processAll(all, &perBlock);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.counters["blocks"] = double(all.size());
    state.counters["looks"] = double(looks(all));
    state.counters["fonts_ms"] = std::chrono::duration<double>(registered - start).count() * 1e3;
    state.counters["first_block_ms"] = perBlock.empty() ? 0 : perBlock.front() * 1e3;
    state.counters["median_block_ms"] = median(perBlock) * 1e3;
  }
}

void BM_FirstStartGuideBlocks(benchmark::State& state) { firstStart(state, guideBlocks()); }
BENCHMARK(BM_FirstStartGuideBlocks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same blocks shaped and broken by Pango, as any other markup is: what the engine itself costs
// on the guide's texts.
void BM_FirstStartPangoGuideBlocks(benchmark::State& state) {
  firstStart(state, guideBlocks(), Layouts::ByPango);
}
BENCHMARK(BM_FirstStartPangoGuideBlocks)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstStartAllBlocks(benchmark::State& state) { firstStart(state, blocks()); }
BENCHMARK(BM_FirstStartAllBlocks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Steady state: fonts and glyph caches warm; reports the median block beside the mean.
void BM_WarmBlock(benchmark::State& state) {
  registerFonts();
  std::vector<double> perBlock;
  for (auto _ : state) processAll(blocks(), &perBlock);
  state.SetItemsProcessed(state.iterations() * kBlocks);
  state.counters["median_block_ms"] = median(perBlock) * 1e3;
}
BENCHMARK(BM_WarmBlock)->Unit(benchmark::kMillisecond);

}  // namespace
