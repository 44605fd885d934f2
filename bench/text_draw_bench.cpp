// A 200-character formatted text in the paged font, drawn into a text box
// with word wrap (every character tried ahead with the rest of its word)
// and without a box; each run queues its 200 glyphs after the per-pass reset.

#include "bench/bench_words.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/text/draw_state.h"
#include "game/text/draw_text_format.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace korvend::text {
namespace {

// Times DrawTextFormat from the format string to the queued glyphs, once wrapped in a box and once
// from a bare pen position. PrepareText writes the format, text and box into one guest page a
// single time, then resets the draw state and draw pools for each benchmark. Every run empties the
// layers first, so QueuedGlyphs, called after the loop, counts the last run alone and shows
// whether text was lost.
constexpr uint32_t kBenchPage = 0x40570000;
constexpr uint32_t kBenchPageSize = 0x10000;
constexpr uint32_t kFormat = kBenchPage;
constexpr uint32_t kText = kBenchPage + 0x100;
constexpr uint32_t kBox = kBenchPage + 0x1000;
constexpr int kTextLength = 200;

void PrepareText(bool word_wrap) {
  static const bool ready = [] {
    vela::GuestMemory::Commit(kBenchPage, kBenchPageSize, "text draw bench");
    std::memcpy(vela::GuestMemory::HostAddress(kFormat), "%s", 3);
    const std::string text = BenchWords(kTextLength);
    std::memcpy(vela::GuestMemory::HostAddress(kText), text.c_str(), text.size() + 1);
    // Half-width glyphs of page 0 for the printable ASCII characters.
    for (uint16_t c = 0x20; c < 0x7F; ++c) gTextMapRecord->text_map[c] = c;
    auto* box = reinterpret_cast<TextBoxRect*>(vela::GuestMemory::HostAddress(kBox));
    box->left = 40;
    box->top = 40;
    box->right = 640;
    box->bottom = 680;
    return true;
  }();
  (void)ready;
  // From here on the setup repeats at each call, since the two benchmarks share the draw state but
  // want different wrapping. The clearing has to come first: it would wipe out the font and the
  // word_wrap flag set below.
  std::memset(GuestRecord<uint8_t>(gFirstDrawState.address()), 0, sizeof(DrawState));
  *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
  DrawSelectFont(kPagedFont);
  gFirstDrawState->word_wrap = word_wrap ? 1 : 0;
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
}

size_t QueuedGlyphs() {
  size_t count = 0;
  // Sums over all layers, so the count holds whichever layer the glyphs were queued on.
  for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) count += draw::DrawLayerAt(n)->count;
  return count;
}

void BM_DrawTextFormatWrappedBox(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareText(true);
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    // Set again in each run, so that every run lays the text out from the same start.
    DrawSetTextBox(GuestPtr<TextBoxRect>(kBox));
    DrawTextFormat(kFormat, FormatArg::String(kText));
  }
  // Only the spaces that break a line are not drawn.
  const size_t queued = QueuedGlyphs();
  // Accepts 190 to 200 glyphs. The box is 600 units wide, which at 14 units a character gives
  // about 42 to a line, so 200 characters break only a handful of times.
  if (queued > kTextLength || queued < kTextLength - 10) bench.SkipWithError("glyphs lost in the box");
  bench.counters["glyphs"] = static_cast<double>(queued);
  bench.SetItemsProcessed(bench.iterations() * kTextLength);
}
BENCHMARK(BM_DrawTextFormatWrappedBox)->Unit(benchmark::kMicrosecond);

void BM_DrawTextFormatNoBox(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareText(false);
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    DrawSetPen(40.0f, 40.0f);
    DrawTextFormat(kFormat, FormatArg::String(kText));
  }
  // Without a box no space is swallowed by a line break, so the count must be exactly 200.
  if (QueuedGlyphs() != kTextLength) bench.SkipWithError("not every glyph was queued");
  bench.SetItemsProcessed(bench.iterations() * kTextLength);
}
BENCHMARK(BM_DrawTextFormatNoBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::text
