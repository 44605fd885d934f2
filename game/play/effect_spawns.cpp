#include "game/play/effect_spawns.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstring>

namespace korvend::play {
namespace {

using effects::CopyMatrix;
using effects::CopyVec3;
using effects::CopyWords;
using effects::EffectCall;
using effects::EffectCallKind;

// State types that the creators give their objects.
constexpr uint32_t kStateTypeNone = 0;
constexpr uint32_t kStateTypeBound = 4;
constexpr uint32_t kStateTypeFive = 5;
constexpr uint32_t kStateTypeEight = 8;
constexpr uint32_t kStateTypeSlotted = 16;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

uint32_t Create(EffectCall& call, uint32_t state_type) {
  call.result = effects::NewEffectObject(state_type);
  effects::RecordEffectCall(call);
  return call.result;
}

}  // namespace

uint32_t CreateModelEffectObject(uint32_t matrix, int32_t count, float f) {
  EffectCall call{.kind = EffectCallKind::kCreateModelEffectObject,
                  .args = {matrix, static_cast<uint32_t>(count), Bits(f)},
                  .factor = f};
  CopyMatrix(call.matrix, matrix);
  return Create(call, kStateTypeNone);
}

uint32_t CreateHandledEffectObject(uint32_t kind, uint32_t transform, uint32_t params) {
  EffectCall call{.kind = EffectCallKind::kCreateHandledEffectObject, .args = {kind, transform, params}};
  CopyMatrix(call.matrix, transform);
  CopyWords(call.block, params, 1);  // the callers' blocks hold one word
  return Create(call, kStateTypeNone);
}

uint32_t CreateHandledEffectObjectC(uint32_t kind, uint32_t position, uint32_t word) {
  EffectCall call{.kind = EffectCallKind::kCreateHandledEffectObjectC, .args = {kind, position, word}};
  CopyVec3(call.position, position);
  return Create(call, kStateTypeNone);
}

uint32_t CreateHandledEffectObjectD(uint32_t key_a, uint32_t key_b, uint32_t position, uint32_t second,
                                    uint32_t scale, float f) {
  EffectCall call{.kind = EffectCallKind::kCreateHandledEffectObjectD,
                  .args = {key_a, key_b, position, second, scale, Bits(f)},
                  .factor = f};
  CopyVec3(call.position, position);
  CopyVec3(call.second, second);
  CopyVec3(call.third, scale);
  return Create(call, kStateTypeBound);
}

uint32_t CreateTypeFiveEffectObject(uint32_t matrix, uint32_t unused, uint32_t position, uint32_t params) {
  EffectCall call{.kind = EffectCallKind::kCreateTypeFiveEffectObject, .args = {matrix, unused, position, params}};
  CopyMatrix(call.matrix, matrix);
  CopyVec3(call.position, position);
  CopyWords(call.block, params, 3);
  return Create(call, kStateTypeFive);
}

uint32_t CreateTypeEightEffectObject(uint32_t matrix, uint32_t position, uint32_t params) {
  EffectCall call{.kind = EffectCallKind::kCreateTypeEightEffectObject, .args = {matrix, position, params}};
  CopyMatrix(call.matrix, matrix);
  CopyVec3(call.position, position);
  CopyWords(call.block, params, 3);
  return Create(call, kStateTypeEight);
}

uint32_t SpawnEffectObjectAtMatrix(uint32_t matrix, uint32_t offset, float factor) {
  EffectCall call{.kind = EffectCallKind::kSpawnEffectObjectAtMatrix,
                  .args = {matrix, offset, Bits(factor)},
                  .factor = factor};
  CopyMatrix(call.matrix, matrix);
  CopyVec3(call.position, offset);
  return Create(call, kStateTypeNone);
}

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
