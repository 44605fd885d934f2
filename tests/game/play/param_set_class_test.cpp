// The stage queries the model instances' features ask: a parameter set's
// class bits by (id, sub-id) and a stage reference point's position.

#include "game/play/brmv_points.h"
#include "game/play/param_set_class.h"

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>

namespace korvend::play {
namespace {

TEST(ParamSetClassTest, AnswersTheLowTwoBitsOfTheEntryFoundAndZeroWithout) {
  ClearParamSetClassWords();
  SetParamSetClassWord(3, 12, 0x7);
  SetParamSetClassWord(3, 13, 0x1);
  SetParamSetClassWord(3, 12, 0x6);  // replaces the first word
  EXPECT_EQ(GetParamSetClassBits(3, 12), 2u);
  EXPECT_EQ(GetParamSetClassBits(3, 13), 1u);
  EXPECT_EQ(GetParamSetClassBits(12, 3), 0u);
  ClearParamSetClassWords();
  EXPECT_EQ(GetParamSetClassBits(3, 12), 0u);
}

TEST(BrmvPointsTest, CopiesAPointAndRefusesAnIndexPastTheGroup) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch out(3 * sizeof(be_f32));
  be_f32* v = out.as<be_f32>();
  (*gBrmvPoints)[kBrmvPointCount - 1].position[1] = 4.5f;
  for (int i = 0; i < 3; ++i) v[i] = -1.0f;
  GetBrmvPointPosition(kBrmvPointCount - 1, math::Vec3Ptr(out.address()));
  EXPECT_EQ((std::array<float, 3>{v[0], v[1], v[2]}), (std::array<float, 3>{0.0f, 4.5f, 0.0f}));

  for (int i = 0; i < 3; ++i) v[i] = -1.0f;
  GetBrmvPointPosition(kBrmvPointCount, math::Vec3Ptr(out.address()));
  EXPECT_EQ((std::array<float, 3>{v[0], v[1], v[2]}), (std::array<float, 3>{-1.0f, -1.0f, -1.0f}));
  (*gBrmvPoints)[kBrmvPointCount - 1].position[1] = 0.0f;
}

}  // namespace
}  // namespace korvend::play
