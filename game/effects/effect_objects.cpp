/*
 * Creates placed effect objects and changes their placement, turning a source descriptor of
 * addresses into values held by the object. Creation allocates from the manager's pool, writes
 * defaults, applies the source, lets the definition's init routine accept or reject, and installs
 * the handlers last. Later transforms overwrite the given fields, copy matrix and factor into the
 * instance record and call the definition's routine. When calls are watched, the create,
 * transform, factor and drift functions also record a note of their arguments, without altering
 * the outcome.
 */
#include "game/effects/effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/instance_records.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_module_flags.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

// A source's six words in host order, read once for the log and the object.
struct SourceWords {
  // The first five are addresses, with 0 for a field that is not given; word is the flags value
  // itself.
  uint32_t position, second, factor, matrix, pair, word;
};

[[gnu::always_inline]] inline SourceWords ReadSource(uint32_t source) {
  const EffectTransformSource& s = *GuestRecord<EffectTransformSource>(source);
  return {s.position, s.second, s.factor, s.matrix, s.pair, s.word};
}

// The source's words and the values they address at this moment.
[[gnu::always_inline]] inline void CopySource(EffectCallNote& call, const SourceWords& s) {
  call.SetSource({s.position, s.second, s.factor, s.matrix, s.pair, s.word});
  call.CopyPosition(s.position);
  call.CopySecond(s.second);
  if (s.factor != 0u) call.SetFactor(*GuestRecord<be_f32>(s.factor));
  call.CopyMatrix(s.matrix);
  call.CopyBlock(s.pair, 2);
}

// Every field of the descriptor whose address is given; the flags always.
[[gnu::always_inline]] inline void ApplySource(uint32_t object, const SourceWords& s) {
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  if (s.position != 0u) std::memcpy(static_cast<void*>(o.position), GuestRecord<be_f32>(s.position), sizeof(o.position));
  if (s.second != 0u) std::memcpy(static_cast<void*>(o.direction), GuestRecord<be_f32>(s.second), sizeof(o.direction));
  if (s.factor != 0u) o.scale = *GuestRecord<be_f32>(s.factor);
  if (s.matrix != 0u) std::memcpy(static_cast<void*>(o.matrix), GuestRecord<be_f32>(s.matrix), sizeof(o.matrix));
  if (s.pair != 0u) std::memcpy(static_cast<void*>(o.pair), GuestRecord<be_u32>(s.pair), sizeof(o.pair));
  // Because the flags have no absent state, a source with word 0 clears the hidden and fixed-step
  // bits set by an earlier one.
  o.descriptor_flags = s.word;
}

// A new object's placement before the descriptor: zeros, unit scale and
// pair, the default matrix, no record.
void SetDefaults(uint32_t object, uint32_t effect_id, int32_t kind) {
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  const float zero = *math::kZero;
  const float one = *math::kOne;
  o.definition = effect_id;
  o.kind_entry = kind;
  // With a negative index, RunEffectInstance and DrawEffectInstance return early until a record is
  // assigned.
  o.record_index = -1;
  for (be_f32& f : o.position) f = zero;
  for (be_f32& f : o.direction) f = zero;
  o.scale = one;
  std::memcpy(static_cast<void*>(o.matrix), math::IdentityMatrix->data(), sizeof(o.matrix));
  // The pair is kept as raw words, so 1.0 is stored as its bit pattern 0x3F800000.
  o.pair[0] = std::bit_cast<uint32_t>(one);
  o.pair[1] = std::bit_cast<uint32_t>(one);
}

// The definition's object init: false when it rejects (a null routine is
// skipped and accepts).
bool RunObjectInit(uint32_t object, uint32_t effect_id) {
  // The id indexes the table unchecked here; MakeEffectObject bounds it first, and the
  // multi-source path arrives only after a successful creation.
  const uint32_t init = (*kEffectRoutineTable)[effect_id].object_init;
  // Only the low byte of the answer counts: 0x01 accepts, while 0x100 rejects.
  return init == 0u || (CallGuest<uint32_t>(init, object) & 0xFFu) != 0u;
}

// Runs after the init routine has accepted and overwrites any type, run state or handlers that
// routine stored.
void InstallHandlers(uint32_t object) {
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  o.type = kPlacedEffectLayout;
  o.run_state = 0u;
  o.update_handler = GuestAddressOf<&RunEffectInstance>();
  o.release_handler = GuestAddressOf<&ReleaseInstanceRecord>();
  o.draw_handler = GuestAddressOf<&DrawEffectInstance>();
}

bool GamePaused() { return player::PlayerModuleFirstFlag() != 0u; }

// The creation itself, whether or not the call is noted.
uint32_t MakeEffectObject(uint32_t effect_id, int32_t kind, uint32_t source, const SourceWords& words) {
  // The id is unsigned, so a negative value passed by a caller becomes large and fails the limit.
  // Kind -1 is accepted although GetEffectKindEntry has no entry for it. All checks come before
  // the allocation, so a refused call takes nothing from the pool.
  const bool allowed = effect_id < kEffectIdLimit && kind >= -1 && kind <= 11 && source != 0u && !GamePaused();
  uint32_t object = allowed ? AllocDefaultEffectObject() : 0u;
  if (object == 0u) return 0;
  SetDefaults(object, effect_id, kind);
  ApplySource(object, words);
  if (RunObjectInit(object, effect_id)) {
    InstallHandlers(object);
    return object;
  }
  // A rejected object is not freed here: it remains linked and counted until the manager's next
  // purge finds the live bit clear.
  ClearObjectLiveFlag(object);
  return 0;
}

// A placement the game allows: the descriptor, the record's copy of the
// matrix and factor, and the definition's routine.
[[gnu::always_inline]] inline void PlaceObject(uint32_t object, const SourceWords& s) {
  ApplySource(object, s);
  const PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  if (InstanceRecord* r = ObjectInstanceRecord(object)) {
    // The copy comes from the object just updated. A field missing from the source leaves the
    // record's value alone, even if the object holds a different one.
    if (s.matrix != 0u) std::memcpy(static_cast<void*>(r->matrix), o.matrix, sizeof(r->matrix));
    if (s.factor != 0u) r->factor = o.scale;
  }
  // The definition's routine runs last, so it sees the new placement in both object and record,
  // and it runs even when the object has no record.
  const uint32_t definition = o.definition;
  if (definition < kEffectIdLimit) {
    const uint32_t applied = (*kEffectRoutineTable)[definition].transform_applied;
    if (applied != 0u) CallGuest<void>(applied, object);
  }
}

}  // namespace

uint32_t CreateEffectObject(uint32_t effect_id, int32_t kind, uint32_t source) {
  const SourceWords words = source != 0u ? ReadSource(source) : SourceWords{};
  if (!EffectCallsWatched()) return MakeEffectObject(effect_id, kind, source, words);
  EffectCallNote call(EffectCallKind::kCreateEffectObject, effect_id, kind, source);
  // The source values are noted before the creation, since the init routine could change the
  // memory they are read from.
  if (source != 0u) CopySource(call, words);
  const uint32_t object = MakeEffectObject(effect_id, kind, source, words);
  call.SetResult(object);
  call.Record();
  return object;
}

uint32_t CreateEffectObjectMulti(uint32_t effect_id, int32_t kind, uint32_t sources, int32_t count) {
  const uint32_t object = CreateEffectObject(effect_id, kind, sources);
  if (object == 0u) return 0;
  // The first source creates the object and the rest are laid over it in order, so the last value
  // given for a field wins. With count 3, sources 1 and 2 are each applied and followed by another
  // init call, whose answer is not used; a count of 1 or less uses source 0 alone.
  for (int32_t i = 1; i < count; ++i) {
    ApplySource(object, ReadSource(sources + static_cast<uint32_t>(i) * sizeof(EffectTransformSource)));
    RunObjectInit(object, effect_id);
  }
  return object;
}

int32_t ApplyObjectTransform(uint32_t object, uint32_t source) {
  // A paused game refuses the transform, yet a watched call is still noted, with result 0.
  const bool applied = object != 0u && source != 0u && !GamePaused();
  if (!EffectCallsWatched()) {
    if (!applied) return 0;
    PlaceObject(object, ReadSource(source));
    return 1;
  }
  EffectCallNote call(EffectCallKind::kApplyObjectTransform, object, source);
  const SourceWords s = source != 0u ? ReadSource(source) : SourceWords{};
  if (source != 0u) CopySource(call, s);
  if (applied) PlaceObject(object, s);
  call.SetResult(applied ? 1u : 0u);
  call.Record();
  return applied ? 1 : 0;
}

// A refused transform does not stop the loop; it only turns the result to 0. A count of 0 or less
// applies nothing and returns 1.
int32_t ApplyObjectTransformRepeated(uint32_t object, uint32_t sources, int32_t count) {
  int32_t result = 1;
  for (int32_t i = 0; i < count; ++i) {
    if (ApplyObjectTransform(object, sources + static_cast<uint32_t>(i) * sizeof(EffectTransformSource)) != 1) result = 0;
  }
  return result;
}

void SetInstanceFactor(uint32_t object, float f) {
  if (EffectCallsWatched()) {
    EffectCallNote call(EffectCallKind::kSetInstanceFactor, object, std::bit_cast<uint32_t>(f));
    call.SetFactor(f);
    call.Record();
  }
  // Unlike a transform, this works while the game is paused. It changes the record alone and
  // leaves the object's scale as it was.
  if (InstanceRecord* record = ObjectInstanceRecord(object)) record->factor = f;
}

uint32_t SetInstancePosition(uint32_t object, uint32_t velocity) {
  if (EffectCallsWatched()) {
    EffectCallNote call(EffectCallKind::kSetInstancePosition, object, velocity);
    call.CopyPosition(velocity);
    call.Record();
  }
  InstanceRecord* record = ObjectInstanceRecord(object);
  if (record == nullptr || velocity == 0u) return 0;
  // The values go into the record's drift_velocity; the object's own position is not touched.
  // memmove permits a source inside the record itself.
  std::memmove(static_cast<void*>(record->drift_velocity), GuestRecord<be_f32>(velocity), sizeof(record->drift_velocity));
  return 1;
}

}  // namespace korvend::effects
