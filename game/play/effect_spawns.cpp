#include "game/play/effect_spawns.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::play {
namespace {

using effects::CopyMatrix;
using effects::CopyVec3;
using effects::EffectCall;
using effects::EffectCallKind;

// State types that the spawns give their objects.
constexpr uint32_t kStateTypeNone = 0;
constexpr uint32_t kStateTypeSlotted = 16;

uint32_t Create(EffectCall& call, uint32_t state_type) {
  call.result = effects::NewEffectObject(state_type);
  effects::RecordEffectCall(call);
  return call.result;
}

}  // namespace

void CreateSlottedModelEffect(uint32_t model_key, uint32_t block, uint32_t slot) {
  EffectCall call{.kind = EffectCallKind::kCreateSlottedModelEffect, .args = {model_key, block, slot}};
  if (block != 0u) {
    const be_u32* words = GuestRecord<be_u32>(block);
    CopyVec3(call.position, words[0]);
    CopyVec3(call.second, words[1]);
    CopyMatrix(call.matrix, words[2]);
    call.word = words[3];
  }
  Create(call, kStateTypeSlotted);
}

uint32_t SpawnEffectGroup(int32_t kind, uint32_t position, uint32_t second, uint32_t word) {
  EffectCall call{.kind = EffectCallKind::kSpawnEffectGroup,
                  .args = {static_cast<uint32_t>(kind), position, second, word}};
  CopyVec3(call.position, position);
  CopyVec3(call.second, second);
  const uint32_t object = Create(call, kStateTypeNone);
  if (object == 0u) return 0;
  effects::PlacedEffectObject& o = *GuestRecord<effects::PlacedEffectObject>(object);
  if (position != 0u) std::memcpy(o.position, GuestRecord<be_f32>(position), sizeof(o.position));
  if (second != 0u) std::memcpy(o.direction, GuestRecord<be_f32>(second), sizeof(o.direction));
  return object;
}

uint32_t SpawnEffectGroupDefault(int32_t kind, uint32_t position, uint32_t second) {
  return SpawnEffectGroup(kind, position, second, 0xFFFFFFFFu);
}

}  // namespace korvend::play
