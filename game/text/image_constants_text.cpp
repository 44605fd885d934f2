#include "game/text/image_constants_text.h"

#include "game/draw/draw_item.h"

namespace korvend::text {
namespace {

// Fonts draw from the images of the demo banks; bank 2's images also serve
// as the paged font's pages. The grid fonts sit on the banks that stay
// loaded (3 and 7), so they draw in every mode.
constexpr uint32_t ImageId(uint32_t bank, uint32_t index) { return bank << 16 | index; }

FontTableEntry GridFont(uint32_t image_id, int16_t texel_size, int16_t cell_width, int16_t cell_height) {
  FontTableEntry entry{};
  entry.image_id = image_id;
  entry.cell_texel_width = texel_size;
  entry.cell_texel_height = texel_size;
  entry.cell_width = cell_width;
  entry.cell_height = cell_height;
  entry.first_code = 0x20;
  return entry;
}

void LinkFontTable(std::array<FontTableEntry, kFontCount>& table) {
  table[0] = GridFont(ImageId(3, 0), 16, 16, 16);
  table[1] = GridFont(ImageId(3, 1), 16, 24, 24);
  table[2] = GridFont(ImageId(3, 2), 32, 24, 28);
  table[3] = GridFont(ImageId(3, 3), 32, 32, 32);
  table[4] = GridFont(ImageId(7, 0), 24, 20, 24);
  table[kPagedFont] = GridFont(ImageId(10, 0), 32, 28, 32);
  table[kPagedFont].page_set = GuestPtr<GlyphPageSet>(kPagedFontPageSet.address());
}

// 16 x 16 cells a page: pages 0 and 1 the single-byte glyphs, then each
// Shift-JIS block on the pages its 189 trail codes per lead byte fill.
void LinkPagedFontPageSet(GlyphPageSet& set) {
  set.pages = kPagedFontPages.address();
  set.page_columns = 16;
  set.page_rows = 16;
  const int8_t first_pages[] = {2, 5, 17, 23, 31};
  std::memcpy(set.first_page, first_pages, sizeof(first_pages));
}

std::array<be_u32, kPagedFontPageCount> PagedFontPages() {
  std::array<be_u32, kPagedFontPageCount> pages{};
  for (uint32_t page = 0; page < pages.size(); ++page) pages[page] = ImageId(2, page);
  return pages;
}

}  // namespace

LinkedImageConstant<std::array<FontTableEntry, kFontCount>> FontTable{"FontTable", PinnedAt{0x82537600},
                                                                       LinkFontTable};
ImageConstant<std::array<be_u32, kPagedFontPageCount>> kPagedFontPages{"kPagedFontPages", PagedFontPages()};
LinkedImageConstant<GlyphPageSet> kPagedFontPageSet{"kPagedFontPageSet", LinkPagedFontPageSet};

// Layer selector k draws on layer k.
ImageConstant<std::array<be_f32, kTextLayerCount>> TextLayerTable{
    "TextLayerTable", PinnedAt{0x82025120}, [] {
      std::array<be_f32, kTextLayerCount> layers{};
      for (int k = 0; k < kTextLayerCount; ++k) layers[k] = static_cast<float>(k);
      return layers;
    }()};

// Anchor codes sit in bits 16-19 of a coordinate's integer part; no screen
// position reaches 0x10000, so anything above the threshold is a request.
// The bias lets an anchored offset be negative: x = 0x80000 + bias - 40 is
// 40 units left of the right edge.
ImageConstant<be_f32> kAnchorThreshold{"kAnchorThreshold", PinnedAt{0x82025170}, be_f32{65535.0f}};
ImageConstant<be_f32> kAnchorBias{"kAnchorBias", PinnedAt{0x8202516C}, be_f32{4096.0f}};

ImageConstant<be_f32> kTabAdvanceScale{"kTabAdvanceScale", PinnedAt{0x82001784}, be_f32{4.0f}};
ImageConstant<be_f32> kCode4AdvanceScale{"kCode4AdvanceScale", PinnedAt{0x82001774}, be_f32{0.25f}};

}  // namespace korvend::text
