// The front end's element library on the null backend: one frame of a busy
// screen (three panels, two arrow pairs, an open question box, both text
// members and 20 lines of 24 characters; steps, then draws) with the share
// of its time that the 20 lines take; the screen input step without a
// press; and a question box's open (measuring object, wrapped message).

#include "bench/bench_words.h"
#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/memory/memory_api.h"
#include "game/text/draw_text_format.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_map.h"
#include "game/text/text_pen.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

namespace korvend::ui {
namespace {

// Each benchmark builds a UiBench first, which loads the image, prepares the frame and puts the
// format, lines and message at fixed guest addresses, because the UI records hold texts as guest
// addresses and not as host pointers. Elements are then made as zeroed guest records, constructed,
// opened and stepped before the timed loop starts. Inside the loop the same records are used again
// on every iteration, so state carries over from one frame to the next unless the loop resets it.
constexpr uint32_t kBenchPage = 0x405A0000;
constexpr uint32_t kBenchPageSize = 0x10000;
constexpr uint32_t kFormat = kBenchPage;
constexpr uint32_t kLines = kBenchPage + 0x100;  // 20 texts, 32 bytes apart
// The lines end at offset 0x100 + 20 * 32 = 0x380, so the message at 0x800 does not overlap them.
constexpr uint32_t kMessage = kBenchPage + 0x800;
constexpr int kLineCount = 20;
constexpr int kLineLength = 24;

// A record of T on the heap, zeroed.
template <typename T>
GuestPtr<T> New() {
  // No C++ constructor runs on the block, so callers must still call the element's own Init or
  // Construct function.
  const uint32_t block = core::OperatorNew(sizeof(T));
  std::memset(GuestRecord<uint8_t>(block), 0, sizeof(T));
  return GuestPtr<T>(block);
}

// The screen's modules, the element models, ASCII glyphs, no press.
struct TitleLoaded {
  // As a base class this runs before UiBench's members are built, so the image is loaded before
  // the guest thread context is made.
  TitleLoaded() { LoadTitleImage(); }
};

struct UiBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  UiBench() {
    PrepareFrontEndScreenFrame(banks);
    // The static initialiser runs once per process: the page is committed and filled by the first
    // UiBench, and later ones reuse it.
    static const bool page = [] {
      vela::GuestMemory::Commit(kBenchPage, kBenchPageSize, "ui elements bench");
      // Three bytes: the two characters and the terminating zero.
      std::memcpy(vela::GuestMemory::HostAddress(kFormat), "%s", 3);
      for (int i = 0; i < kLineCount; ++i) {
        // Starting at character i makes the lines differ while each keeps 24 characters; with the
        // final zero that is 25 bytes, within the 32-byte spacing.
        const std::string line = text::BenchWords(kLineLength + i).substr(i, kLineLength);
        std::memcpy(vela::GuestMemory::HostAddress(kLines + 32 * i), line.c_str(), line.size() + 1);
      }
      const std::string message = text::BenchWords(160);
      std::memcpy(vela::GuestMemory::HostAddress(kMessage), message.c_str(), message.size() + 1);
      return true;
    }();
    (void)page;
    // Maps each printable ASCII code, 0x20 to 0x7E, to the glyph index of the same number.
    for (uint16_t c = 0x20; c < 0x7F; ++c) text::gTextMapRecord->text_map[c] = c;
  }
};

UiPanelPtr OpenPanel(int32_t kind) {
  const UiPanelPtr panel = New<UiPanel>();
  UiPanelInit(panel);
  UiPanelOpen(panel, kind, 0);
  // Steps the opening to its end so that the timed frames see an open panel; the limit of 100
  // keeps a panel that never opens from hanging the bench.
  for (int i = 0; i < 100 && panel->state != kPanelOpen; ++i) UiPanelUpdate(panel);
  return panel;
}

// Returns the box ready but not opened, so that a caller can time the open itself.
UiLabelSetPtr QuestionBox() {
  const UiLabelSetPtr box = New<UiLabelSet>();
  UiLabelSetConstruct(box);
  UiLabelSetReset(box);
  UiLabelSetSetValue(box, 1);
  box->message = kMessage;
  return box;
}

void DrawLines() {
  text::DrawSelectFont(text::kPagedFont);
  for (int i = 0; i < kLineCount; ++i) {
    // Baselines run from y = 120 to 120 + 24 * 19 = 576.
    text::DrawSetPen(200.0f, 120.0f + 24.0f * static_cast<float>(i));
    text::DrawTextFormat(kFormat, text::FormatArg::String(kLines + 32 * i));
  }
}

void BM_UiBusyScreenFrame(benchmark::State& bench) {
  UiBench setup;
  const UiPanelPtr panels[3] = {OpenPanel(10), OpenPanel(21), OpenPanel(22)};
  const UiArrowPairPtr arrows[2] = {New<UiArrowPair>(), New<UiArrowPair>()};
  for (UiArrowPairPtr pair : arrows) {
    UiArrowPairConstruct(pair);
    UiArrowPairOpen(pair);
  }
  const UiLabelSetPtr box = QuestionBox();
  UiLabelSetOpen(box);
  for (int i = 0; i < 100 && LabelSetPanel(box)->state != kPanelOpen; ++i) UiLabelSetRun(box);
  const UiScreenPtr screen = New<UiScreen>();
  UiScreenConstruct(screen);
  screen->vertical_max = 9;
  const UiTextPanelPtr help = ScreenTextPanel(screen);
  const UiTextStripPtr strip = ScreenTextStrip(screen);
  UiTextPanelResetParams(help);
  UiResetDisplayParams(strip);
  // The texts are set after the parameter resets and before the opens.
  help->text = kLines;
  strip->text = kLines + 32;
  UiTextPanelOpen(help);
  UiTextStripOpen(strip);
  for (int i = 0; i < 100 && TextPanelPanel(help)->state != kPanelOpen; ++i) UiTextPanelRun(help);

  std::chrono::nanoseconds lines{0};
  std::chrono::nanoseconds total{0};
  for (auto _ : bench) {
    // These clock reads serve only the share counter; the benchmark library times the whole loop
    // body separately, clock reads included.
    const auto start = std::chrono::steady_clock::now();
    draw::ResetDrawLayers();
    for (UiPanelPtr panel : panels) UiPanelUpdate(panel);
    for (UiArrowPairPtr pair : arrows) UiArrowPairAdvance(pair);
    UiLabelSetRun(box);
    UiTextPanelRun(help);
    UiTextStripRun(strip);
    UiScreenHandleInput(screen);
    for (UiPanelPtr panel : panels) UiPanelRefresh(panel);
    UiPanelDrawAtPoint(panels[0], 300.0f, 24.0f, 13, 1);
    for (int i = 0; i < 2; ++i) {
      UiArrowPairPlace(arrows[i], 640.0f, 200.0f + 100.0f * static_cast<float>(i), 120.0f, 0, 12);
      UiArrowPairDraw(arrows[i]);
    }
    UiTextPanelDraw(help);
    UiTextStripDraw(strip);
    UiLabelSetDraw(box);
    // The lines are drawn last, so a single interval up to the frame's end covers them alone.
    const auto text_start = std::chrono::steady_clock::now();
    DrawLines();
    const auto end = std::chrono::steady_clock::now();
    lines += end - text_start;
    total += end - start;
  }
  // For example, 30 us of lines in 120 us of frames gives 0.25; a zero total gives 0 instead of a
  // division by zero.
  bench.counters["glyph_share"] = total.count() ? static_cast<double>(lines.count()) / total.count() : 0.0;
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_UiBusyScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_UiScreenHandleInputIdle(benchmark::State& bench) {
  UiBench setup;
  const UiScreenPtr screen = New<UiScreen>();
  UiScreenConstruct(screen);
  screen->vertical_max = 9;
  screen->horizontal_max = 2;
  for (auto _ : bench) benchmark::DoNotOptimize(UiScreenHandleInput(screen));
}
BENCHMARK(BM_UiScreenHandleInputIdle);

void BM_UiLabelSetOpen(benchmark::State& bench) {
  UiBench setup;
  const UiLabelSetPtr box = QuestionBox();
  for (auto _ : bench) {
    UiLabelSetOpen(box);
    bench.PauseTiming();
    // Resetting the panel untimed lets the next iteration open from a reset panel again.
    UiPanelReset(LabelSetPanel(box));
    bench.ResumeTiming();
  }
  // Checked once after the loop, so it judges the layout left by the last open; 0 to 5 are
  // accepted.
  if (box->layout < 0 || box->layout > 5) bench.SkipWithError("no layout chosen");
}
BENCHMARK(BM_UiLabelSetOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::ui
