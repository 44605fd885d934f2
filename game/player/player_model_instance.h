#pragma once
// The record's model instance, brought up to date every frame by the
// effects task: the fade, the update parameters and the instance flags.

#include "game/player/player_records.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

// Parameter bits (+8) the record sets.
inline constexpr uint32_t kParamsInPlayVisible = 0x80000000;
inline constexpr uint32_t kParamsHitSourceB = 0x20000000;
inline constexpr uint32_t kParamsTwinSlotFired = 0x10000000;
inline constexpr uint32_t kParamsContact = 0x08000000;
inline constexpr uint32_t kParamsFadeIn = 0x04000000;
inline constexpr uint32_t kParamsHitSourceA = 0x01000000;

// Instance flags the record drives.
inline constexpr uint32_t kInstanceNoContact = 0x8;
inline constexpr uint32_t kInstanceMoving = 0x200;
inline constexpr uint32_t kInstanceRoster = 0x40000;

// Contact classes (the params' +192).
inline constexpr int32_t kContactClassNone = 3;
inline constexpr int32_t kContactClassFront = 4;
inline constexpr int32_t kContactClassNear = 5;

// Fills `params` from the record (cleared first) as the update hands them.
void FillPlayerModelParams(const PlayerRecord& record, scene::ModelUpdateParams& params);
void UpdatePlayerModelInstance(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
