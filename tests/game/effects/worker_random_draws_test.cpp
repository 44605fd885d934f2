// The authored definitions against the particle updates that draw random
// numbers: those run on the job workers, each from its own generator, and
// which worker takes which half of the pool changes from run to run. Every
// value such a draw picks must therefore be the same whatever it draws, or
// the effects would not draw the same frames in two runs.

#include "game/effects/effect_definitions.h"
#include "game/effects/record_updates.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Where the particle updates that draw keep what they draw between.
constexpr uint32_t kFlashAge = 116;      // format 4: at this age the flash picks A or B
constexpr uint32_t kFlashColourA = 164;
constexpr uint32_t kFlashColourB = 180;
constexpr uint32_t kFrameFlags = 84;  // format 5: bit 0 a random frame every update
constexpr uint32_t kRandomFrameFlag = 0x01;

TEST(WorkerRandomDrawsTest, NoAuthoredDefinitionLetsAWorkerDrawPickAValue) {
  LoadTitleImage();
  const uint32_t type1 = GuestAddressOf<&UpdateRecordType1>();
  const uint32_t type4 = GuestAddressOf<&UpdateRecordType4>();
  const uint32_t type5 = GuestAddressOf<&UpdateRecordType5>();
  int32_t checked = 0;
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    SCOPED_TRACE(i);
    const EffectDefinition& d = DefinitionAt(i);
    const uint32_t update = (*kEffectRoutineTable)[i].update;
    if (update == type1 && (DefinitionWord(d, kFlags) & kRandomRate) != 0u) {
      EXPECT_EQ(DefinitionFloat(d, kRateFactorLow), DefinitionFloat(d, kRateFactorHigh)) << "the rate factor";
      ++checked;
    }
    if (update == type4 && DefinitionFloat(d, kFlashAge) > 0.0f) {
      for (uint32_t k = 0; k < 16; k += 4) {
        EXPECT_EQ(DefinitionFloat(d, kFlashColourA + k), DefinitionFloat(d, kFlashColourB + k)) << "the flash colour";
      }
      ++checked;
    }
    if (update == type5 && (DefinitionWord(d, kFrameFlags) & kRandomFrameFlag) != 0u) {
      EXPECT_LE(DefinitionInt(d, kFrameCount), 1) << "the random frame";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "no definition reaches a drawing update";
}

}  // namespace
}  // namespace korvend::effects::test
