// The screen fades and the layer's draw pass, read back from the draw
// layers' queued items.

#include "game/draw/draw_item.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/image_constants_draw.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/screen_fades.h"
#include "tests/game/stage/scene_element_fixture.h"

namespace korvend::stage::test {
namespace {

// Steps the layer's screen fades and runs its draw pass, then reads the colours back from the
// queues of the draw layers. The fixture sets the draw pool and module up over a built one-element
// layer and starts from empty queues. Fade slots and work flags are written straight into the work
// record, and the queues must be reset between two passes, or the second would be compared
// together with the first one's items.
class SceneLayerDrawTest : public SceneElementTest {
 protected:
  void SetUp() override {
    SceneElementTest::SetUp();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    tools::SceneLayerSpec spec;
    spec.elements = {tools::LayerElementSpec{}};
    Build(spec);
    draw::ResetDrawLayers();
  }
  // The colours queued on draw layer n, first to last.
  static std::vector<uint32_t> Colours(float layer) {
    std::vector<uint32_t> colours;
    // The queue is a ring around the head entry, so it is empty when the head's next is the head
    // itself. The limit of 64 ends the walk if the ring does not close.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && colours.size() < 64; e = e->next) {
      colours.push_back(e->item.colour);
    }
    return colours;
  }
  void Fade(int32_t i, int32_t in_use, int32_t mode, float progress, float duration) {
    ScreenFadeSlot& slot = *FadeSlotAt(work_, i);
    slot.in_use = in_use;
    slot.mode = mode;
    slot.progress = progress;
    slot.duration = duration;
  }
};

TEST_F(SceneLayerDrawTest, FadesRunUntilTheirProgressPassesTheDuration) {
  // With a step of 1, slot 0 goes from 9 to 10 and is not yet past its end. Slot 2 would go from
  // 10 to 11, so it is freed and its progress set back to 10.
  Fade(0, 1, 6, 9.0f, 10.0f);
  Fade(1, -1, 6, 0.0f, 10.0f);
  Fade(2, 1, 6, 10.0f, 10.0f);
  work_->frame_step = 1.0f;
  UpdateScreenFadeSlots(work_);
  EXPECT_EQ(FadeSlotAt(work_, 0)->in_use, 1) << "equal to the duration still runs";
  EXPECT_EQ(float{FadeSlotAt(work_, 0)->progress}, 10.0f);
  EXPECT_EQ(float{FadeSlotAt(work_, 1)->progress}, 1.0f) << "a negative in-use word runs";
  EXPECT_EQ(FadeSlotAt(work_, 2)->in_use, 0);
  EXPECT_EQ(float{FadeSlotAt(work_, 2)->progress}, 10.0f) << "set to the duration as it ends";
  // A step of 0 keeps slot 0 exactly at its duration, and being equal must not end it however
  // often the update runs.
  work_->frame_step = 0.0f;
  UpdateScreenFadeSlots(work_);
  EXPECT_EQ(FadeSlotAt(work_, 0)->in_use, 1);
  EXPECT_EQ(float{FadeSlotAt(work_, 0)->progress}, 10.0f);
}

TEST_F(SceneLayerDrawTest, FadeModesGiveTheirColours) {
  struct Case {
    int32_t mode;
    float ratio;
    bool drawn;
    uint32_t colour;
  };
  // Modes 5 and 6 are black and 7 and 8 white, the first of each pair fading out and the second
  // in. Alpha is cut to a whole number: mode 5 at 0.25 gives 0.75 * 255 = 191.25, so 0xBF, and
  // half gives 127.5, so 0x7F. Modes 1 and 3 are opaque at a ratio of 0.3.
  const Case cases[] = {{1, 0.3f, true, 0xFFFFFFFFu}, {2, 0.3f, false, 0},       {3, 0.3f, true, 0xFF000000u},
                        {4, 0.3f, false, 0},          {5, 0.25f, true, 0xBF000000u}, {6, 0.5f, true, 0x7F000000u},
                        {7, 0.0f, true, 0xFFFFFFFFu}, {8, 0.5f, true, 0x7FFFFFFFu},  {9, 0.5f, false, 0},
                        {0, 0.5f, false, 0}};
  for (const Case& c : cases) {
    uint32_t colour = 0;
    EXPECT_EQ(ScreenFadeColour(c.mode, c.ratio, colour), c.drawn) << c.mode;
    if (c.drawn) {
      EXPECT_EQ(colour, c.colour) << c.mode;
    }
  }
}

TEST_F(SceneLayerDrawTest, TheDrawPassQueuesBarsAndFadesInOrder) {
  work_->flags = kLayerLevelFade;  // not active
  work_->letterbox_level = 0.5f;
  DrawSceneLayerContent(work_);
  EXPECT_EQ(Colours(draw::kBarLayer.value()), (std::vector<uint32_t>{0xFF000000u, 0xFF000000u}))
      << "the bars do not need the active flag";
  EXPECT_TRUE(Colours(*kFadeLevel).empty());

  draw::ResetDrawLayers();
  work_->flags = kLayerActive;
  // The four slots are drawn in slot order. Slots 1 and 2 hold modes that queue nothing, so slot
  // 0's half black is followed directly by slot 3's white.
  Fade(0, 1, 6, 5.0f, 10.0f);
  Fade(1, 1, 2, 5.0f, 10.0f);
  Fade(2, 1, 4, 5.0f, 10.0f);
  Fade(3, 1, 1, 5.0f, 10.0f);
  work_->draw_hook = GuestAddressOf<&RecordDrawHook>();
  // Any value other than zero would do; the pass has to leave the word at 0.
  work_->draw_word = 5;
  DrawSceneLayerContent(work_);
  EXPECT_TRUE(Colours(draw::kBarLayer.value()).empty()) << "no level fade, no bars";
  EXPECT_EQ(Colours(*kFadeLevel), (std::vector<uint32_t>{0x7F000000u, 0xFFFFFFFFu}))
      << "mode 6 at half progress, modes 2 and 4 hold their slots";
  EXPECT_EQ(gDrawHookCalls, (std::vector<uint32_t>{work_.address()}));
  EXPECT_EQ(work_->draw_word, 0u);

  draw::ResetDrawLayers();
  // The layer is still active and its fades and hook are still set, so the missing data file alone
  // is what stops the pass. The hook count therefore stays at 1.
  work_->data_file = 0;
  DrawSceneLayerContent(work_);
  EXPECT_TRUE(Colours(*kFadeLevel).empty()) << "no data, no content";
  EXPECT_EQ(gDrawHookCalls.size(), 1u);
}

}  // namespace
}  // namespace korvend::stage::test
