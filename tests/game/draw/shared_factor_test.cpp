// The shared fade factor: products within a pass, the per-pass reset that a
// pause holds off, and alpha scaling with its clamp.

#include "draw_layer_fixture.h"
#include "game/draw/draw_services.h"
#include "game/draw/draw_submit.h"
#include "game/draw/shared_factor.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"

#include <cmath>
#include <limits>

namespace korvend::draw::test {
namespace {

// Drives the fade factor through multiplication and frame resets, then reads it back directly or
// through its effect on a colour. The factor and the player module's flags are global state that
// outlives a test. SetUp therefore clears the flags before it resets the frame: with the flags at
// 1 the reset would keep the factor left by the test before. TearDown clears them again so that a
// later test doesn't start paused.
class SharedFactorTest : public DrawLayerFixture {
 protected:
  void SetUp() override {
    DrawLayerFixture::SetUp();
    player::gPlayerModuleState->flags = 0;
    ResetDrawFrame();
  }
  void TearDown() override { player::gPlayerModuleState->flags = 0; }
};

TEST_F(SharedFactorTest, FactorsMultiplyUntilTheNextPassUnlessTheGameIsPaused) {
  EXPECT_EQ(GetSharedFactor(), math::kOne.value());
  MulSharedFactor(0.5f);
  MulSharedFactor(0.5f);
  EXPECT_EQ(GetSharedFactor(), 0.25f * math::kOne.value());

  player::gPlayerModuleState->flags = 1;
  ResetDrawFrame();
  EXPECT_EQ(GetSharedFactor(), 0.25f) << "a fade holds while paused";

  player::gPlayerModuleState->flags = 0;
  ResetDrawFrame();
  EXPECT_EQ(GetSharedFactor(), math::kOne.value());
}

TEST_F(SharedFactorTest, EachPassStartsWithEmptyLayers) {
  SubmitDrawItem(NewItem());
  ASSERT_EQ(QueuedCount(), 1u);
  // The pause holds the factor but not the queue: the same reset still drops the item submitted
  // above.
  player::gPlayerModuleState->flags = 1;
  ResetDrawFrame();
  EXPECT_EQ(QueuedCount(), 0u) << "paused or not";
}

TEST_F(SharedFactorTest, ApplyScalesOnlyTheAlphaByteAndHoldsItToItsRange) {
  struct Case {
    float factor;
    uint32_t colour;
    uint32_t expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A negative product and NaN both end at alpha 0: -1 times 255 is -255, held to 0.
  const Case cases[] = {
      {1.0f, 0x80123456, 0x80123456},
      {0.5f, 0xFFABCDEF, 0x7FABCDEF},  // 127.5 truncated
      {2.0f, 0xFF123456, 0xFF123456},  // 510: held at 255, not wrapped to 254
      {3.0f, 0x00FFFFFF, 0x00FFFFFF},  // alpha 0 stays 0
      {0.0f, 0xFFFFFFFF, 0x00FFFFFF},
      {-1.0f, 0xFF010203, 0x00010203},
      {nan, 0xFF010203, 0x00010203},
  };
  for (const Case& c : cases) {
    // The flags are 0 here, so each row multiplies from one. Without this reset the 0 row would
    // spoil the rows after it.
    ResetDrawFrame();
    MulSharedFactor(c.factor);
    EXPECT_EQ(ApplySharedFactor(c.colour), c.expected) << c.factor << " on " << std::hex << c.colour;
  }
  // Depends on the NaN row being last, since another reset would replace the NaN with one.
  EXPECT_TRUE(std::isnan(GetSharedFactor())) << "apply leaves the factor as it is";
}

}  // namespace
}  // namespace korvend::draw::test
