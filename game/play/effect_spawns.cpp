/*
 * Turns a slotted model effect into a recorded call and a new effect object, whose address is kept
 * only in that call's result.
 */
#include "game/play/effect_spawns.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::play {
namespace {

using effects::CopyMatrix;
using effects::CopyVec3;
using effects::EffectCall;
using effects::EffectCallKind;

// State types that the spawns give their objects.
constexpr uint32_t kStateTypeSlotted = 16;

uint32_t Create(EffectCall& call, uint32_t state_type) {
  // The result must be set before the call is recorded, so that the record names the object.
  call.result = effects::NewEffectObject(state_type);
  effects::RecordEffectCall(call);
  return call.result;
}

}  // namespace

void CreateSlottedModelEffect(uint32_t model_key, uint32_t block, uint32_t slot) {
  EffectCall call{.kind = EffectCallKind::kCreateSlottedModelEffect, .args = {model_key, block, slot}};
  if (block != 0u) {
    const be_u32* words = GuestRecord<be_u32>(block);
    // Words 0 to 2 are guest addresses to read through; word 3 is taken as a plain value.
    CopyVec3(call.position, words[0]);
    CopyVec3(call.second, words[1]);
    CopyMatrix(call.matrix, words[2]);
    call.word = words[3];
  }
  Create(call, kStateTypeSlotted);
}

}  // namespace korvend::play
