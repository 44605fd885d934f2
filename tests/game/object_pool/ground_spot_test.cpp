// The parameter-set spot: flare slot 0's source from the current set's
// words, from the light entry 0's position, or left alone.

#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_records.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/pool_spot.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::object_pool::test {
namespace {

// Runs UpdatePoolSpot on the global parameter set and reads flare slot 0 back. SetUp clears the
// slot and the set's body, so the spot starts disabled with no flags. The light entry is not
// reset, so a test must write all three of its coordinates before switching to it.
class PoolSpotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    camera::InitFlareTable();
    Slot() = camera::FlareSlot{};
    Body() = ParamSetBody{};
  }
  void TearDown() override { camera::ClearFlareTable(); }
  static ParamSetBody& Body() { return gCurrentParamSet->body; }
  static camera::FlareSlot& Slot() { return camera::gFlareTable->slots[0]; }
  static flow::LtetLightBlock& Light() { return *flow::GetLtetEntryPayload(0, GuestPtr<flow::LtetLightBlock>()); }
  // Works out the expected source: the direction at length 1, plus the offset, times the distance.
  // For (0, 3, -4) the length is 5 and the direction (0, 0.6, -0.8). The vector must not be zero,
  // as it is divided by its length.
  static void ExpectSourceAlong(float x, float y, float z, const char* what) {
    const SpotConstants& k = *kSpotConstants;
    const float n = std::sqrt(x * x + y * y + z * z);
    const float want[3] = {(x / n + k.offset[0]) * k.distance, (y / n + k.offset[1]) * k.distance,
                           (z / n + k.offset[2]) * k.distance};
    ASSERT_NE(Slot().flags & camera::kFlareRequested, 0u) << what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Slot().source.position[i].get(), want[i], 1e-2f) << what << " " << i;
  }

  GuestThreadContext thread_;
};

TEST_F(PoolSpotTest, AnEnabledSetHandsSlotZeroItsSourceAlongItsPositionOrTheLightEntrys) {
  UpdatePoolSpot();
  EXPECT_EQ(Slot().flags, 0u) << "disabled: the slot is left as it was";

  Body().shade_enabled = 1;
  // The two levels differ so that a swap would show: level 0 becomes the size factor, level 1 the
  // brightness.
  Body().shade_levels[0] = 0.25f;
  Body().shade_levels[1] = 0.75f;
  Body().shade_vector[0] = 0.0f;
  Body().shade_vector[1] = 3.0f;
  Body().shade_vector[2] = -4.0f;
  UpdatePoolSpot();
  ExpectSourceAlong(0.0f, 3.0f, -4.0f, "the set's position");
  EXPECT_EQ(Slot().source.brightness.get(), 0.75f) << "the fourth word first";
  EXPECT_EQ(Slot().source.size_factor.get(), 0.25f);

  // Mode 1 takes the position from light entry 0 although the set's own vector is still filled in.
  Body().shade_mode = 1;
  Light().position[0] = 10.0f;
  Light().position[1] = 0.0f;
  Light().position[2] = 0.0f;
  UpdatePoolSpot();
  ExpectSourceAlong(10.0f, 0.0f, 0.0f, "the light entry");
  // The source follows the entry on each update, here to a direction of about (0.707, 0, -0.707).
  Light().position[2] = -10.0f;
  UpdatePoolSpot();
  ExpectSourceAlong(10.0f, 0.0f, -10.0f, "the light entry moved");

  // A position without a direction leaves the slot as the last update left it.
  for (be_f32& v : Light().position) v = 0.0f;
  // A zero vector cannot be brought to length 1, so the update must write nothing.
  UpdatePoolSpot();
  ExpectSourceAlong(10.0f, 0.0f, -10.0f, "no direction");
}

}  // namespace
}  // namespace korvend::object_pool::test
