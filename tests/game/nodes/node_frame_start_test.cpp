// The frame start: the work area's copies of the player's values, the view
// and placement matrices, and the ratio machine stepped frame by frame.

#include "node_fixture.h"

#include "game/math/matrix_inverse.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_frame_start.h"
#include "game/nodes/node_kinds.h"
#include "game/views/view_table.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace korvend::nodes {
namespace {

// Steps BeginNodeFrame with chosen player values and reads the node manager's work area after each
// step. Frame must write the player's two inputs before the call, and the fixture's clock rate of
// 1 makes a frame one unit of band time. The band limits w1_ and w2_ come from the game's own
// getter, so the expectations follow them. The matrix test calls BuildNodeViewMatrices directly
// instead.
class NodeFrameStartTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
    GetNodeRatioBand(&w1_, &w2_);
  }
  void Frame(float s, float sign = 0.0f) {
    Player().scalar_c = s;
    Player().body_offset[0] = sign;
    BeginNodeFrame(*work_);
  }
  float Ratio() const { return work_->ratio_value; }

  NodeManagerWork* work_ = nullptr;
  float w1_ = 0.0f;
  float w2_ = 0.0f;
};

TEST_F(NodeFrameStartTest, ThePlayersValuesAreCopied) {
  Player().scalar_a = 42.5f;
  Player().course_anchor[0] = 3.0f;
  Player().course_anchor[2] = -9.0f;
  Player().position[1] = 7.0f;
  BeginNodeFrame(*work_);
  EXPECT_EQ(float{work_->progress}, 42.5f);
  EXPECT_EQ(float{work_->frame_origin[0]}, 3.0f);
  EXPECT_EQ(float{work_->frame_origin[2]}, -9.0f);
  EXPECT_EQ(float{work_->reference_point[1]}, 7.0f);
  EXPECT_EQ(GetTask7RatioValue(), 1.0f);
}

TEST_F(NodeFrameStartTest, TheRatioRestsFallsCapsAndReturns) {
  const float upper = *kNodeRatioUpperThreshold;
  // Between the thresholds nothing moves.
  for (int i = 0; i < 100; ++i) Frame(0.0f);
  EXPECT_EQ(Ratio(), 1.0f);
  EXPECT_EQ(work_->ratio_held, 0);

  // Above the upper threshold the band time grows one unit a frame.
  int frames = 0;
  // The bound of 1000 ends the loop if the band time stops growing. The inner check leaves out the
  // frame that crosses w1_, since the ratio may already fall in it.
  while (float{work_->upper_band_time} <= w1_ && frames < 1000) {
    Frame(upper + 1.0f);
    ++frames;
    if (float{work_->upper_band_time} <= w1_) {
      EXPECT_EQ(Ratio(), 1.0f) << frames;
    }
  }
  EXPECT_EQ(work_->ratio_held, 1);
  float last = Ratio();
  for (int i = 0; i < 200; ++i) {
    Frame(upper + 1.0f);
    EXPECT_LE(Ratio(), last);
    last = Ratio();
  }
  EXPECT_EQ(float{work_->upper_band_time}, w1_ + w2_) << "capped at the band limit";
  EXPECT_NEAR(Ratio(), 0.0f, 1e-6f) << "fallen all the way";

  // A return: the band time shrinks with a non-negative sign.
  Frame(0.0f, 1.0f);
  const float q = 1.0f / w2_;
  // Compared as bits because 0.0 and -0.0 are equal as floats.
  EXPECT_EQ(std::bit_cast<uint32_t>(Ratio()), std::bit_cast<uint32_t>(q * 0.0f)) << "the first return frame";
  Frame(0.0f, 1.0f);
  // One unit after 0 the timer is -1, so the ratio goes below zero, to -1 / w2_, and is not
  // clamped.
  EXPECT_EQ(Ratio(), q * -1.0f) << "the return timer falls by dt";
  while (float{work_->upper_band_time} > w1_ && frames < 5000) {
    Frame(0.0f, 1.0f);
    ++frames;
  }
  for (int i = 0; i < 3; ++i) Frame(0.0f, 1.0f);
  Frame(0.0f, -1.0f);  // no longer returning below w1: rest
  EXPECT_EQ(Ratio(), 1.0f);
  EXPECT_EQ(work_->ratio_held, 0);
}

TEST_F(NodeFrameStartTest, ReturningTheWrongWayWhileAboveThePlateauGoesBackToRest) {
  for (int i = 0; i < 500; ++i) Frame(*kNodeRatioUpperThreshold + 1.0f);
  ASSERT_LT(Ratio(), 1.0f);
  Frame(0.0f, -1.0f);  // the upper band shrinks while the sign is negative
  EXPECT_EQ(Ratio(), 1.0f);
  EXPECT_EQ(float{work_->upper_band_time}, 0.0f);
  // The held mark stays set on this way back to rest, unlike the end of the full return in the
  // test above, which clears it.
  EXPECT_EQ(work_->ratio_held, 1);
}

TEST_F(NodeFrameStartTest, TheMatricesWithAndWithoutAView) {
  *views::gViewTable = views::ViewTable{};
  BuildNodeViewMatrices(*work_);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(float{work_->view_matrix[i]}, float{(*kNodeViewBaseMatrix)[static_cast<size_t>(i)]}) << i;
  }
  views::ViewRecord& view = korvend::test::MakeCurrentView(0);
  view.position[0] = 2.5f;
  view.position[1] = -1.0f;
  view.position[2] = 30.0f;
  BuildNodeViewMatrices(*work_);
  float want[16];
  for (int r = 0; r < 4; ++r) {
    const auto& b = *kNodeViewBaseMatrix;
    const float e0 = b[static_cast<size_t>(r * 4)], e1 = b[static_cast<size_t>(r * 4 + 1)];
    const float e2 = b[static_cast<size_t>(r * 4 + 2)], e3 = b[static_cast<size_t>(r * 4 + 3)];
    want[r * 4] = e0;
    want[r * 4 + 1] = e1;
    want[r * 4 + 2] = e2;
    // Applies the view's negated position, (-2.5, 1, -30), ahead of the base matrix. The brackets
    // matter: adding the terms to e3 one by one could round differently and fail the bit
    // comparison.
    want[r * 4 + 3] = e3 + (e0 * -2.5f + e1 * 1.0f + e2 * -30.0f);
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(float{work_->view_matrix[i]}), std::bit_cast<uint32_t>(want[i])) << i;
  }
  GuestStackScratch scratch(64);
  const GuestPtr<be_f32> inverse(scratch.address());
  for (int i = 0; i < 16; ++i) inverse[i] = want[i];
  // Inverts in place with the game's own routine, so the loop below shows that the placement
  // matrix is the inverse of the view matrix, not that the inversion is right. The last check,
  // element 3 against the view's x, does not depend on that routine.
  math::InvertMatrix4x4(inverse);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(float{work_->placement_matrix[i]}), std::bit_cast<uint32_t>(float{inverse[i]}))
        << i;
  }
  EXPECT_EQ(float{work_->placement_matrix[3]}, 2.5f) << "the view's position";
}

}  // namespace
}  // namespace korvend::nodes
