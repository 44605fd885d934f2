// The stage queries the model instances' features ask: a parameter set's
// class bits by (id, sub-id).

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

}  // namespace
}  // namespace korvend::play
