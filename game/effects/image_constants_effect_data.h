#pragma once
// The authored effect definitions (the 90 entries of the definition table
// share them) and the owner tag of the instance-record block.

#include "game/core/image_text.h"
#include "game/effects/effect_definitions.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

inline constexpr int32_t kAuthoredDefinitions = 12;
using EffectDefinitionRecords = std::array<EffectDefinition, kAuthoredDefinitions>;

class EffectDefinitionRecordsImage final : public GuestGlobal<EffectDefinitionRecords> {
 public:
  EffectDefinitionRecordsImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EffectDefinitionRecordsImage kEffectDefinitionRecords;

// The image of authored burst i (0..11).
uint32_t BurstImage(int32_t i);

extern ImageConstant<core::ImageText<16>> kInstanceRecordsOwnerTag;

}  // namespace korvend::effects
