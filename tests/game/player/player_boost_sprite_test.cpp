// The boost sprite on the recorder: the callback record the sprite queue
// takes for each record in special mode, with the main player's forward
// offset and scale, the other record's plain world matrix, the spin with
// the mode's time and the bucket put back.

#include "game/camera/effects/captured_frame_sprite.h"
#include "game/math/matrix_stack.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/player/image_constants_player_special.h"
#include "game/player/player_boost_sprite.h"
#include "game/player/player_records.h"
#include "tests/game/camera/effect_draw_fixture.h"

#include <cmath>
#include <cstring>

namespace korvend::player {
namespace {

constexpr float kOffset = 5.0f;
constexpr float kScale = 2.0f;

class BoostSpriteTest : public camera::test::EffectDrawFixture {
 protected:
  void SetUp() override {
    EffectDrawFixture::SetUp();
    math::ConstructMatrixStack();
    render::glMatrixMode(render::kGlModelview);
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = *PlayerRecordAt(i);
      r.index = i;
      r.play_state = kPlayInPlay;
      r.flags = kPlayerStatus | (i == 0 ? kPlayerLocal : 0u);
      r.special_model = i == 0 ? 0x00150014u : 0x00150026u;
      r.special_values[0] = 1.0f;
      r.grow_a = kOffset;
      r.grow_b = 0.75f;
      r.effect_base = 0x11F;  // only the low byte goes to the sprite layer
      r.effect_size = kScale;
      r.motion_params.words[kBoostSpinRate] = 0.5f;
      // The craft turned a quarter about y, at (10, 20, 30) (the matrices
      // carry the translation in their last column): its z axis is world x.
      const float world[16] = {0, 0, 1, 10, 0, 1, 0, 20, -1, 0, 0, 30, 0, 0, 0, 1};
      for (int k = 0; k < 16; ++k) r.model_matrix[k] = world[k];
    }
  }
  static void Draw(int i) { DrawPlayerBoostSprite(GuestPtrTo(PlayerRecordAt(i))); }
  // Row `row`, column `column` of the queued record's matrix (the transpose
  // of the GL model-view: the stack's top as it was submitted).
  static float M(const sprites::SpriteRecord& r, int row, int column) { return r.matrices[0][4 * row + column]; }
};

TEST_F(BoostSpriteTest, TheMainPlayersSpriteSitsAheadOfTheCraftScaledAndTheOthersOnItsOrigin) {
  const int32_t depth = int32_t{math::gMatrixStack->depth};
  Draw(0);

  Draw(1);
  ASSERT_EQ(Queued(), 2);
  EXPECT_EQ(int32_t{math::gMatrixStack->depth}, depth) << "pushed and popped";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const sprites::SpriteRecord& q = QueuedRecord(i);
    const PlayerRecord& r = *PlayerRecordAt(i);
    EXPECT_EQ(q.payload.callback.function, GuestAddressOf<&camera::DrawCapturedFrameEffect>());
    EXPECT_EQ(q.payload.callback.argument, GuestPtrTo(&r.special_model).address());
    EXPECT_EQ(q.bucket, 0x1Fu);
    EXPECT_EQ(q.depth, float{*kBoostSpriteDepth});
    EXPECT_EQ(float{r.special_values[1]}, 0.75f) << "parameter B from +988";
    // The offset is a translation before the craft's matrix, along the z of
    // the frame it maps into; the scale comes after the craft's turn.
    const float scale = i == 0 ? kScale : 1.0f;
    const float ahead = i == 0 ? kOffset : 0.0f;
    EXPECT_FLOAT_EQ(M(q, 0, 3), 10.0f);
    EXPECT_FLOAT_EQ(M(q, 1, 3), 20.0f);
    EXPECT_FLOAT_EQ(M(q, 2, 3), 30.0f + ahead);
    EXPECT_FLOAT_EQ(M(q, 0, 2), scale) << "the craft's z axis, scaled for the main player only";
    EXPECT_FLOAT_EQ(M(q, 1, 1), scale);
    EXPECT_FLOAT_EQ(M(q, 2, 0), -scale);
  }
  EXPECT_EQ(Queue().params.bucket, 16u) << "the bucket goes back after the sprite";
}

TEST_F(BoostSpriteTest, TheSpriteSpinsWithTheModesTimeAndIsDrawnOnlyInTheMode) {
  PlayerRecord& r = *PlayerRecordAt(1);
  r.effect_radius = 3.14159265f;  // half a turn at 0.5 a frame: -pi/2 about z
  Draw(1);
  ASSERT_EQ(Queued(), 1);
  const sprites::SpriteRecord& q = QueuedRecord(0);
  // A turn of -pi/2 about the craft's z: its x axis becomes the craft's -y
  // (world -y), its y axis the craft's x (world -z).
  EXPECT_NEAR(M(q, 1, 0), -1.0f, 1e-5f);
  EXPECT_NEAR(M(q, 2, 1), -1.0f, 1e-5f);
  EXPECT_NEAR(M(q, 0, 2), 1.0f, 1e-5f) << "the spin keeps the z axis";

  r.flags = kPlayerLocal;  // not in the mode
  r.grow_b = 0.25f;
  Draw(1);
  EXPECT_EQ(Queued(), 1);
  EXPECT_EQ(float{r.special_values[1]}, 0.75f) << "left alone outside the mode";
}

}  // namespace
}  // namespace korvend::player
