// The layer's own screen-effect request, posted to task 26 on the recorder
// every frame its cue byte is set.

#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_work.h"
#include "game/stage/scene_layer/screen_fades.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"

#include <cstring>

namespace korvend::stage::test {
namespace {

using screen_effects::test::ScreenEffectTaskFixture;

// Posts the layer's screen-effect request from the fade update and looks for it in the effect
// task's pending list. The layer is a bare zeroed work record with no scene built on it, so the
// cue words and the request byte are the parts that matter. Each frame is one fade update that
// posts, followed by one Pass that takes the entry.
class LayerEffectRequestTest : public ScreenEffectTaskFixture {
 protected:
  void SetUp() override {
    ScreenEffectTaskFixture::SetUp();
    const uint32_t block = xapi::XPhysicalAlloc(sizeof(SceneLayerWork), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, sizeof(SceneLayerWork));
    work_ = LayerWorkPtr(block);
    auto* cue = reinterpret_cast<be_u32*>(work_->screen_effect_cue);
    // Two different values in neighbouring words show that each arrives in its own place, cue word
    // 3 in params[4] and word 4 in params[5].
    cue[3] = 0x11223344u;
    cue[4] = 0x55667788u;
  }
  LayerWorkPtr work_;
};

TEST_F(LayerEffectRequestTest, TheKindFiveRequestGoesOutEveryFrameTheByteIsSet) {
  Pass();  // an empty pending list
  UpdateScreenFadeSlots(work_);
  EXPECT_EQ(Work().pending_count, 0) << "the byte is clear";
  work_->request_byte = 1;
  // A request lasts one frame, so it has to be posted again each time. A byte cleared by the first
  // post would fail the second round.
  for (int frame = 0; frame < 3; ++frame) {
    UpdateScreenFadeSlots(work_);
    ASSERT_EQ(Work().pending_count, 1) << frame;
    const screen_effects::ScreenEffectEntry& entry = Work().pending[0];
    EXPECT_EQ(entry.kind, kLayerScreenEffectKind);
    EXPECT_EQ(entry.frames, 1);
    EXPECT_EQ(entry.params[4], 0x11223344u) << "word 6";
    EXPECT_EQ(entry.params[5], 0x55667788u) << "word 7";
    EXPECT_EQ(entry.params[0], 0u) << "unlisted words are zero";
    EXPECT_EQ(entry.extra, 0u);
    Pass();
    ASSERT_EQ(Work().pending_count, 0) << "taken by the pass";
  }
  EXPECT_EQ(work_->request_byte, 1u) << "the byte is left set";
}

}  // namespace
}  // namespace korvend::stage::test
