// Screen flares over the view manager: a slot's one update per hand-over,
// the refusals, the projection about the screen centre, the cut-offs behind
// the eye and past the screen, the fades with and without a direction, the
// 19 tints a slot draws with and the fragment parameter put back after
// them, and the table the start-up row constructs.

#include "game/camera/effects/flare_draw.h"
#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/flares.h"
#include "game/camera/effects/image_constants_flares.h"
#include "game/flow/frame_draw_state.h"
#include "game/globals/initialiser_table.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_call.h"
#include "tests/game/views/views_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace korvend::camera {
namespace {

// Written into centre_pixels of every view by SetUp, so the projection has a known pair to take
// away. A source straight ahead must then come out at screen_pos (0, 0), not (640, 360).
constexpr float kCentreX = 640.0f, kCentreY = 360.0f;

class FlaresTest : public views::ViewsTest {
 protected:
  void SetUp() override {
    views::ViewsTest::SetUp();
    math::ConstructMatrixStack();
    // Every view the eye at the origin looking down -z, its centre pair
    // the display's middle.
    for (views::ViewRecord& view : views::gViewTable->views) {
      // Indices 0, 5, 10 and 15 are the diagonal, so both matrices are the identity. World and
      // view coordinates then agree, and the tests can give sources directly in view space.
      for (int i = 0; i < 16; ++i) {
        view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        view.inverse_view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      }
      for (be_f32& v : view.position) v = 0.0f;
      view.axis[0] = 0.0f;
      view.axis[1] = 0.0f;
      view.axis[2] = -1.0f;
      view.centre_pixels[0] = kCentreX;
      view.centre_pixels[1] = kCentreY;
    }
    InitFlareTable();
  }
  void TearDown() override { ClearFlareTable(); }

  // A source at p, handed to slot `index`.
  uint32_t Hand(int32_t index, float x, float y, float z) {
    FlareSource& s = *source_.as<FlareSource>();
    // One scratch record serves every hand-over. It is initialised before the position and size
    // are written, so those writes stand whatever the initialiser puts there.
    InitFlareSource(source_.address());
    s.position[0] = x;
    s.position[1] = y;
    s.position[2] = z;
    s.size_factor = 1.0f;
    return SetFlareSource(index, source_.address());
  }
  static FlareSlot& Slot(int32_t i) { return gFlareTable->slots[i]; }
  static bool Active(int32_t i) { return (Slot(i).flags & kFlareActive) != 0u; }
  // Screen units per world unit at depth z. The eye looks down -z, so z must be negative: at z =
  // -100 this is proj_scale / 100.
  static float ScaleAt(float z) { return views::gViewTable->current->proj_scale / -z; }

  GuestStackScratch source_{sizeof(FlareSource)};
};

TEST_F(FlaresTest, ASlotIsActiveForOneUpdatePerHandOverAndRefusalsChangeNothing) {
  // A hand-over that is taken returns 1 but leaves the slot inactive. The next update sets the
  // flag, and an update with no new hand-over before it clears the flag again.
  EXPECT_EQ(Hand(1, 0, 0, -10), 1u);
  EXPECT_FALSE(Active(1));
  UpdateFlares();
  EXPECT_TRUE(Active(1));
  EXPECT_EQ(Slot(1).index, 1u);
  UpdateFlares();
  EXPECT_FALSE(Active(1));

  // The whole table is copied, so the memcmp catches a refused hand-over that writes to any slot,
  // not just to the one asked for.
  const FlareTable before = *gFlareTable;
  EXPECT_EQ(Hand(-1, 0, 0, -10), 0u);
  EXPECT_EQ(Hand(4, 0, 0, -10), 0u);
  EXPECT_EQ(std::memcmp(&before, gFlareTable.get(), sizeof(FlareTable)), 0);
  // With the table cleared, even the valid index 0 is refused. TearDown clears it once more, so
  // clearing twice has to work.
  ClearFlareTable();
  EXPECT_EQ(Hand(0, 0, 0, -10), 0u);
  EXPECT_EQ(Slot(0).flags, 0u);
}

TEST_F(FlaresTest, TheScreenPointIsAboutTheCentreAndTheCutOffsStillUpdateTheLine) {
  Hand(0, 0, 0, -10);
  UpdateFlares();
  EXPECT_EQ(float{Slot(0).screen_pos[0]}, 0.0f) << "the view's centre pair is taken away";
  EXPECT_EQ(float{Slot(0).screen_pos[1]}, 0.0f);
  EXPECT_EQ(float{Slot(0).line_step[0]}, 0.0f) << "a source at the centre";
  EXPECT_GT(float{Slot(0).intensity}, 0.0f);
  EXPECT_EQ(float{Slot(0).visibility}, 1.0f) << "query id -1";

  // The first update left line_step at zero, so a non-zero value here can only come from this one.
  // Intensity is cut to zero while the line is still worked out.
  Hand(0, 1, 2, 10);  // behind the eye
  UpdateFlares();
  EXPECT_EQ(float{Slot(0).intensity}, 0.0f);
  EXPECT_NE(float{Slot(0).line_step[0]}, 0.0f);

  // |x| at the limit passes, just past it does not.
  const float limit = score::GetViewWidth() * *math::kCentringFactor + *FlareScreenMargin;
  const float z = -100.0f;
  // Undoes the projection: x times ScaleAt(z) gives back the limit, which is the scaled view width
  // plus the margin.
  const float at_limit = limit / ScaleAt(z);
  Hand(0, at_limit, 0, z);
  UpdateFlares();
  ASSERT_FLOAT_EQ(Slot(0).screen_pos[0], limit);
  // ASSERT_FLOAT_EQ allows a few units in the last place, so the rounded position may fall on
  // either side of the limit. The expected result follows the side it really landed on.
  const bool at_passes = Slot(0).screen_pos[0] <= limit;
  EXPECT_EQ(float{Slot(0).intensity} > 0.0f, at_passes);
  // One percent further out is well clear of rounding, so the cut-off must apply. The line step is
  // still the negated screen offset, leading from the source back to the centre.
  Hand(0, at_limit * 1.01f, 0, z);
  UpdateFlares();
  EXPECT_EQ(float{Slot(0).intensity}, 0.0f);
  EXPECT_FLOAT_EQ(Slot(0).line_step[0], -Slot(0).screen_pos[0]);
}

TEST_F(FlaresTest, ASourceWithoutDirectionAveragesItsViewFadeWithAFullOne) {
  const float one = *math::kOne;
  const float x = 5.0f, z = -10.0f;
  // The angle off the view axis: for (5, 0, -10) it is atan2(5, 10), about 0.464 radians. It is
  // capped at FlareMaxAngle before the falloff is applied, so the fade stops dropping beyond that
  // angle.
  const float angle = std::atan2(x, -z);
  const float view_fade = one - std::fmin(angle, float{*FlareMaxAngle}) * *FlareAngleFalloff;
  Hand(2, x, 0, z);
  UpdateFlares();
  EXPECT_NEAR(Slot(2).intensity, (view_fade + one) * *math::kCentringFactor, 1e-5);

  // Hand sets no direction, so the record is filled here by hand. The position is the same as
  // before, which leaves the direction as the cause of the changed intensity.
  FlareSource& s = *source_.as<FlareSource>();
  InitFlareSource(source_.address());
  s.position[0] = x;
  s.position[2] = z;
  s.direction[2] = 1.0f;
  SetFlareSource(2, source_.address());
  UpdateFlares();
  EXPECT_NEAR(Slot(2).intensity, view_fade, 1e-5) << "a direction: the view fade alone";
}

TEST_F(FlaresTest, EachSpriteGetsATintOfItsOwnAndTheParameterComesBack) {
  // All slots are handed over before the single update, because a second update would make the
  // earlier ones inactive. Every source lies in front of the eye, at x = 0, 1, 2 and so on.
  for (int32_t i = 0; i < kFlareSlotCount; ++i) Hand(i, static_cast<float>(i), 0, -10);
  UpdateFlares();
  DrawFlares();
  std::set<uint32_t> tints;
  for (int32_t i = 0; i < kFlareSlotCount; ++i) {
    ASSERT_EQ(Slot(i).tint_count, kFlareSpriteCount) << i;
    for (FlareTint& t : Slot(i).tints) {
      // Guest addresses are collected because the sprite callbacks below take a tint by address.
      // Each tint's alpha must be the source's brightness times the slot's intensity from the
      // update.
      tints.insert(GuestPtrTo(&t).address());
      EXPECT_FLOAT_EQ(t.colour[3], Slot(i).source.brightness * Slot(i).intensity);
    }
  }
  EXPECT_EQ(tints.size(), static_cast<size_t>(kFlareSlotCount * kFlareSpriteCount));

  // Room for two vectors of four floats: the first 16 bytes hold what is set, the second 16 what
  // is read back. The values 0.5, 1.5, 2.5 and 3.5 all differ, so swapped components would show.
  GuestStackScratch vector(32);
  be_f32* v = vector.as<be_f32>();
  for (int i = 0; i < 4; ++i) v[i] = 0.5f + static_cast<float>(i);
  flow::SetFragmentParamVector(vector.address());
  for (const uint32_t tint : tints) {
    FlareSpritePreDraw(tint);
    FlareSpritePostDraw(tint);
  }
  flow::GetFragmentParamVector(vector.address() + 16);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(float{v[4 + i]}, float{v[i]});
}

TEST_F(FlaresTest, TheStartUpRowLeavesTheConstructedZerosAtTheirOffsets) {
  // A non-zero fill makes both results visible: words the constructor zeroes change, and words it
  // skips keep 0xA5A5A5A5. It also wipes what InitFlareTable stored in SetUp.
  std::memset(static_cast<void*>(gFlareTable.get()), 0xA5, sizeof(FlareTable));
  CallGuest<void>(kFlareTableInitialiser);
  const auto word = [](uint32_t offset) { return uint32_t{*GuestRecord<be_u32>(kFlareTableAddress + offset)}; };
  for (uint32_t slot = 0; slot < kFlareSlotCount; ++slot) {
    // One word precedes the slots and each slot takes 824 bytes, so slot 1 starts at 4 + 824 =
    // 828.
    const uint32_t base = 4 + 824 * slot;
    SCOPED_TRACE(slot);
    for (uint32_t offset : {8u, 12u, 16u, 20u, 24u, 28u, 192u, 196u, 200u, 204u, 208u}) {
      EXPECT_EQ(word(base + offset), 0u) << offset;
    }
    // A run of 32 words, the last at offset 172. Offset 176 is not checked.
    for (uint32_t offset = 48; offset < 176; offset += 4) EXPECT_EQ(word(base + offset), 0u) << offset;
    EXPECT_EQ(word(base + 0), 0xA5A5A5A5u) << "the rest is left";
  }
  EXPECT_EQ(word(0), 0xA5A5A5A5u);
}

}  // namespace
}  // namespace korvend::camera
