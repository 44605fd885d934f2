#include "game/effects/effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/player/player_module_flags.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

// The source's words and the values they address at this moment.
void CopySource(EffectCall& call, uint32_t source) {
  if (source == 0) return;
  const EffectTransformSource& s = *GuestRecord<EffectTransformSource>(source);
  call.source = {s.position, s.second, s.factor, s.matrix, s.pair, s.word};
  CopyVec3(call.position, s.position);
  CopyVec3(call.second, s.second);
  if (s.factor != 0u) call.factor = *GuestRecord<be_f32>(s.factor);
  CopyMatrix(call.matrix, s.matrix);
  CopyWords(call.block, s.pair, 2);
}

// The parts of a source the object keeps; the factor, the pair, the word and
// the instance record's matrix belong to fields not modelled here.
void ApplySource(uint32_t object, uint32_t source) {
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  const EffectTransformSource& s = *GuestRecord<EffectTransformSource>(source);
  if (s.position != 0u) std::memcpy(o.position, GuestRecord<be_f32>(s.position), sizeof(o.position));
  if (s.second != 0u) std::memcpy(o.direction, GuestRecord<be_f32>(s.second), sizeof(o.direction));
  if (s.matrix != 0u) std::memcpy(o.matrix, GuestRecord<be_f32>(s.matrix), sizeof(o.matrix));
}

bool GamePaused() { return player::PlayerModuleFirstFlag() != 0u; }

}  // namespace

uint32_t CreateEffectObject(uint32_t effect_id, int32_t kind, uint32_t source) {
  EffectCall call{.kind = EffectCallKind::kCreateEffectObject,
                  .args = {effect_id, static_cast<uint32_t>(kind), source}};
  CopySource(call, source);
  const bool allowed = effect_id < kEffectIdLimit && kind >= -1 && kind <= 11 && source != 0u && !GamePaused();
  call.result = allowed ? NewEffectObject(kPlacedEffectLayout) : 0u;
  if (call.result != 0u) {
    PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(call.result);
    o.definition = effect_id;
    o.kind_entry = kind;
    ApplySource(call.result, source);
  }
  RecordEffectCall(call);
  return call.result;
}

int32_t ApplyObjectTransform(uint32_t object, uint32_t source) {
  EffectCall call{.kind = EffectCallKind::kApplyObjectTransform, .args = {object, source}};
  CopySource(call, source);
  call.result = object != 0u && source != 0u && !GamePaused() ? 1u : 0u;
  if (call.result != 0u) ApplySource(object, source);
  RecordEffectCall(call);
  return static_cast<int32_t>(call.result);
}

void SetInstanceFactor(uint32_t object, float f) {
  RecordEffectCall({.kind = EffectCallKind::kSetInstanceFactor,
                    .args = {object, std::bit_cast<uint32_t>(f)},
                    .factor = f});
  if (EffectInstanceRecord* record = FindInstanceRecord(object)) record->factor = f;
}

void SetInstancePosition(uint32_t object, uint32_t vector) {
  EffectCall call{.kind = EffectCallKind::kSetInstancePosition, .args = {object, vector}};
  CopyVec3(call.position, vector);
  RecordEffectCall(call);
  EffectInstanceRecord* record = FindInstanceRecord(object);
  if (record == nullptr || vector == 0u) return;
  for (int32_t i = 0; i < 3; ++i) record->position[i] = call.position[i];
}

}  // namespace korvend::effects
