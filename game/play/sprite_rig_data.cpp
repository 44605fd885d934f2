#include "game/play/sprite_rig_data.h"

#include "platform/runtime/logging.h"

namespace korvend::play {

GuestGlobal<SpriteRigData> gSpriteRigData{"SpriteRigData"};

void BeginSpriteRigDataLoad() { gSpriteRigData->ready = 1; }

uint32_t IsSpriteRigDataLoading() { return gSpriteRigData->ready == 0 ? 1u : 0u; }

void SetBrmvFlagByte(uint32_t index, uint8_t value) {
  if (index >= kBrmvFlagCount) {
    VELA_LOG("play", spdlog::level::warn, "SetBrmvFlagByte: index {} outside the {} flags, value {} not stored", index,
             kBrmvFlagCount, value);
    return;
  }
  gSpriteRigData->brmv_flags[index] = value;
}

}  // namespace korvend::play
