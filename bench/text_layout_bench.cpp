// Measuring a full text buffer wrapped by words (about 40 characters a
// line) and building the glyph items of the paged font.

#include "bench/bench_words.h"
#include "game/draw/draw_item.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/text/text_font.h"
#include "game/text/text_layout.h"
#include "game/text/text_measure.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace korvend::text {
namespace {

// Times two steps of text layout apart from any drawing: measuring wrapped text and filling draw
// items from character codes. Both benchmarks call PrepareFont, which writes the text and glyph
// map once and then clears the draw state and selects the font at each call. The text and the
// items share one guest page, the items starting 0x1000 bytes in.
constexpr uint32_t kBenchPage = 0x40580000;
constexpr uint32_t kBenchPageSize = 0x10000;
constexpr uint32_t kText = kBenchPage;
constexpr uint32_t kItems = kBenchPage + 0x1000;
constexpr int kTextLength = 1023;
constexpr int kGlyphCount = 64;
// The paged font's half-width cell is 14 units: 40 characters a line.
constexpr float kLineWidth = 40 * 14.0f;

void PrepareFont() {
  static const bool ready = [] {
    vela::GuestMemory::Commit(kBenchPage, kBenchPageSize, "text layout bench");
    const std::string text = BenchWords(kTextLength);
    std::memcpy(vela::GuestMemory::HostAddress(kText), text.c_str(), text.size() + 1);
    // Half-width glyphs for ASCII, and the glyphs of the first two-byte
    // blocks for a run of ideographs.
    for (uint16_t c = 0x20; c < 0x7F; ++c) gTextMapRecord->text_map[c] = c;
    // Maps 0x4E00 to 0x889F and so on up to 0x4E3F to 0x88DE, one entry for each k the build loop
    // can use.
    for (uint16_t k = 0; k < kGlyphCount; ++k) gTextMapRecord->text_map[0x4E00 + k] = 0x889F + k;
    return true;
  }();
  (void)ready;
  std::memset(GuestRecord<uint8_t>(gFirstDrawState.address()), 0, sizeof(DrawState));
  *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
  DrawSelectFont(kPagedFont);
}

void BM_MeasureWrappedTextByWords(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareFont();
  // Must follow PrepareFont, which zeroes the whole draw state and this flag with it.
  gFirstDrawState->word_wrap = 1;
  float height = 0.0f;
  for (auto _ : bench) {
    MeasureWrappedText(GuestPtr<char>(kText), &height, kLineWidth);
    benchmark::DoNotOptimize(height);
  }
  // Turns the last measured height back into a line count; 1023 characters at about 40 a line
  // should give roughly 26 or a few more.
  bench.counters["lines"] = height / gFirstDrawState->cell_height;
  bench.SetItemsProcessed(bench.iterations() * kTextLength);
}
BENCHMARK(BM_MeasureWrappedTextByWords)->Unit(benchmark::kMicrosecond);

void BM_BuildGlyphDrawItem(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareFont();
  const GuestPtr<draw::DrawItem> items(kItems);
  // Items are initialised once, outside the timed loop, which then rebuilds the same 64 in place.
  for (int k = 0; k < kGlyphCount; ++k) draw::InitDrawItemFull(GuestPtr<draw::DrawItem>(kItems + k * sizeof(draw::DrawItem)));
  for (auto _ : bench) {
    for (uint16_t k = 0; k < kGlyphCount; ++k) {
      // Odd k takes an ideograph and even k a letter, so the two kinds alternate: 0 gives A, 1
      // gives 0x4E01, 2 gives C, and 28 gives C again.
      const uint16_t c = k % 2 ? static_cast<uint16_t>(0x4E00 + k) : static_cast<uint16_t>('A' + k % 26);
      BuildGlyphDrawItem(c, GuestPtr<draw::DrawItem>(kItems + k * sizeof(draw::DrawItem)));
    }
    // Makes the compiler treat the items as read, so the writes to them cannot be dropped.
    benchmark::ClobberMemory();
  }
  if ((items->flags & draw::kDrawSourceSet) == 0) bench.SkipWithError("no glyph was built");
  bench.SetItemsProcessed(bench.iterations() * kGlyphCount);
}
BENCHMARK(BM_BuildGlyphDrawItem);

}  // namespace
}  // namespace korvend::text
