// The drawing operations built on submission: the full-view fill, the view
// bars and numbers drawn digit by digit.

#include "draw_layer_fixture.h"
#include "game/draw/draw_screen.h"
#include "game/draw/image_constants_draw.h"
#include "game/score/view_settings.h"

#include <cstring>
#include <string>
#include <utility>

namespace korvend::draw::test {
namespace {

// Each test calls one drawing operation and reads back the items it queued, through LayerEntries;
// nothing is rendered. SetUp fixes the view at 1280 x 720, and the expected sizes and positions
// follow from that. Loops over several cases call ResetDrawLayers first, so that the entries found
// belong to the current case alone.
class DrawScreenTest : public DrawLayerFixture {
 protected:
  void SetUp() override {
    DrawLayerFixture::SetUp();
    score::SetViewSize(1280.0f, 720.0f);
  }
};

// With both flags set an item's scale is its size in texels, so the view's width and height can be
// compared with it directly.
constexpr uint32_t kFullSize = kDrawWidthInTexels | kDrawHeightInTexels;

TEST_F(DrawScreenTest, FullViewFillCoversTheViewWithTheWhiteImage) {
  DrawItemAtScreen(0x80102030u, 3.0f);
  auto entries = LayerEntries(3);
  ASSERT_EQ(entries.size(), 1u);
  const DrawItem& item = entries[0]->item;
  EXPECT_EQ(item.image_id, kFullViewImageId);
  EXPECT_EQ(item.colour, 0x80102030u);
  EXPECT_EQ(item.flags & kFullSize, kFullSize);
  EXPECT_EQ(item.scale[0], 1280.0f);
  EXPECT_EQ(item.scale[1], 720.0f);
  EXPECT_EQ(item.position[0], 0.0f);
  EXPECT_EQ(item.position[1], 0.0f);
}

TEST_F(DrawScreenTest, ViewBarsGrowWithTheAmountFromTheTopAndBottomEdges) {
  const int32_t layer = static_cast<int32_t>(kBarLayer.value());
  // A 720-line view: the bars' full height is the centre offset.
  const float full = kViewCentreOffset.value();
  EXPECT_EQ(LinearMapFloat(), 360.0f - full);
  for (float amount : {1.0f, 0.5f}) {
    ResetDrawLayers();
    DrawViewBars(0xFF000000u, amount);
    auto entries = LayerEntries(layer);
    ASSERT_EQ(entries.size(), 2u);
    const float height = full * amount;
    // The lower bar's top moves with its height, so the bar stays on the bottom edge: at half the
    // amount it starts at 720 minus half the full height.
    const float tops[] = {0.0f, 720.0f - height};
    for (int i = 0; i < 2; ++i) {
      const DrawItem& bar = entries[i]->item;
      EXPECT_EQ(bar.colour, 0xFF000000u);
      EXPECT_EQ(bar.scale[0], 1280.0f);
      EXPECT_EQ(bar.scale[1], height) << amount;
      EXPECT_EQ(bar.position[0], 0.0f);
      EXPECT_EQ(bar.position[1], tops[i]) << amount;
      EXPECT_EQ(bar.flags & kFullSize, kFullSize);
      EXPECT_EQ(bar.image_id, kFullViewImageId);
    }
  }
}

uint32_t GuestText(const std::string& text) {
  // One byte more for the closing zero, which the copy below takes along from c_str().
  const uint32_t address = GuestBytes(static_cast<uint32_t>(text.size() + 1));
  std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1);
  return address;
}

TEST_F(DrawScreenTest, FormattedNumbersDrawOneItemPerDigitAtTheAdvancingX) {
  const GuestPtr<be_u32> digits{GuestBytes(40)};
  // The image id tells the digit: 0x104 is a 4.
  for (uint32_t d = 0; d < 10; ++d) digits[d] = 0x100 + d;
  using Drawn = std::vector<std::pair<float, uint32_t>>;  // x, digit image
  struct Case {
    const char* name;
    int32_t value;
    const char* format;  // null: the default format
    int32_t advance;
    Drawn drawn;
  };
  // A negative advance draws the last digit first and goes left. The byte 2 centres: two digits of
  // 10 are 20 wide, so 42 starts at 100 - 10 = 90. A space and a minus sign each advance without
  // an item, which puts the 1 of -12 at 120.
  const Case cases[] = {
      {"forward", 1234, nullptr, 16, {{100, 0x101}, {116, 0x102}, {132, 0x103}, {148, 0x104}}},
      {"backward", 1234, "%d", -16, {{100, 0x104}, {84, 0x103}, {68, 0x102}, {52, 0x101}}},
      {"centred", 42, "\x02%d", 10, {{90, 0x104}, {100, 0x102}}},
      {"minus sign and space advance", -12, " %d", 10, {{120, 0x101}, {130, 0x102}}},
      {"unprintable byte does not advance", 5, "\x01%d", 10, {{100, 0x105}}},
  };
  for (const Case& c : cases) {
    ResetDrawLayers();
    GuestPtr<DrawItem> item = NewItem();
    item->layer = 2.0f;
    item->position[0] = 100.0f;
    DrawFormattedItem(item, c.value, c.format != nullptr ? GuestText(c.format) : 0, c.advance, digits);
    Drawn drawn;
    for (auto entry : LayerEntries(2)) drawn.emplace_back(entry->item.position[0], entry->item.image_id);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    // The caller's item serves as the cursor, so its position has to be set again before another
    // number is drawn from it.
    EXPECT_EQ(item->position[0], c.drawn.back().first) << c.name << ": the item keeps the last digit's x";
    EXPECT_EQ(item->image_id, c.drawn.back().second) << c.name;
  }

  // A null item or a null digit table draws nothing. The layers are not reset here, so the one
  // digit of the last case is still queued.
  DrawFormattedItem(GuestPtr<DrawItem>(), 1, 0, 1, digits);
  DrawFormattedItem(NewItem(), 1, 0, 1, GuestPtr<be_u32>());
  EXPECT_EQ(QueuedCount(), 1u) << "only the last case's digit";
}

}  // namespace
}  // namespace korvend::draw::test
