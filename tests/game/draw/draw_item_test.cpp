// Building draw items: the defaults, a whole texture as the source and
// chains.

#include "draw_layer_fixture.h"
#include "game/draw/image_constants_draw.h"
#include "game/draw/texture_table.h"
#include "game/math/image_constants_math.h"

#include <cstring>

namespace korvend::draw::test {
namespace {

using DrawItemTest = DrawLayerFixture;

// Each initialiser is compared byte for byte with a record built by hand, so both have to write
// the whole item, not just the fields named here.
TEST_F(DrawItemTest, InitGivesAnOpaqueWhiteUnitItemOnTheDefaultLayer) {
  for (auto init : {&InitDrawItem, &InitDrawItemFull}) {
    GuestPtr<DrawItem> item{GuestBytes(sizeof(DrawItem))};
    // GuestBytes hands out zeroed memory, so without this fill a zero field that the initialiser
    // skipped would still compare equal.
    std::memset(static_cast<void*>(item.get()), 0xA5, sizeof(DrawItem));
    init(item);
    DrawItem expected;
    std::memset(static_cast<void*>(&expected), 0, sizeof(expected));
    expected.colour = 0xFFFFFFFFu;
    expected.scale[0] = math::kOne.value();
    expected.scale[1] = math::kOne.value();
    expected.layer = kDefaultLayer.value();
    EXPECT_EQ(std::memcmp(item.get(), &expected, sizeof(DrawItem)), 0);
    init(GuestPtr<DrawItem>());  // ignored
  }
  EXPECT_NE(kDefaultLayer.value(), math::kZero.value()) << "fresh items must not land in pass 1";
}

// The item starts with a flag, an image id and a stale source value, to tell the fields the call
// writes from those it must leave alone.
TEST_F(DrawItemTest, SetSourceAttachesTheWholeTextureAndNothingElse) {
  const uint32_t texture = GuestBytes(sizeof(PackTexture));
  GuestRecord<PackTexture>(texture)->width = 64;
  GuestRecord<PackTexture>(texture)->height = 32;
  GuestPtr<DrawItem> item = NewItem();
  item->image_id = 0x00030007;
  item->flags = kDrawMirrorX;
  item->source[0] = 9.0f;

  // The 64 by 32 texture gives the source 0, 0, 64, 32 as floats. The new flag is added to the
  // mirror flag and does not replace it.
  EXPECT_EQ(SetDrawItemSource(item, texture), 1);
  EXPECT_EQ(item->texture, texture);
  EXPECT_EQ(item->source[0], 0.0f);
  EXPECT_EQ(item->source[1], 0.0f);
  EXPECT_EQ(item->source[2], 64.0f);
  EXPECT_EQ(item->source[3], 32.0f);
  EXPECT_EQ(item->flags, kDrawMirrorX | kDrawSourceSet);
  EXPECT_EQ(item->image_id, 0x00030007u);

  // A null texture is refused before anything is written, so the 9 stays and the source flag is
  // not set.
  GuestPtr<DrawItem> untouched = NewItem();
  untouched->source[0] = 9.0f;
  EXPECT_EQ(SetDrawItemSource(untouched, 0), 0);
  EXPECT_EQ(untouched->texture, 0u);
  EXPECT_EQ(untouched->source[0], 9.0f);
  EXPECT_EQ(untouched->flags, 0u);
  EXPECT_EQ(SetDrawItemSource(GuestPtr<DrawItem>(), texture), 0);
}

TEST_F(DrawItemTest, AChainTakesThreeItemsAfterTheFirst) {
  GuestPtr<DrawItem> first = NewItem();
  GuestPtr<DrawItem> subs[4] = {NewItem(), NewItem(), NewItem(), NewItem()};
  // Each item is linked behind the last one appended, not directly behind the first. The fourth is
  // refused, and the tail's link stays null.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AppendDrawSubItem(first, subs[i]), 1) << i;
  EXPECT_EQ(AppendDrawSubItem(first, subs[3]), 0);
  EXPECT_EQ(first->next, subs[0]);
  EXPECT_EQ(subs[0]->next, subs[1]);
  EXPECT_EQ(subs[1]->next, subs[2]);
  EXPECT_EQ(subs[2]->next, GuestPtr<DrawItem>());
}

}  // namespace
}  // namespace korvend::draw::test
