/*
 * Tears down effect groups and steps one kind of group. A group keeps its children, models and
 * emitter as 32-bit guest addresses at fixed byte offsets in its own object; the release routines
 * pass lists of those offsets to a few shared helpers, which act on them in list order. Families
 * use the same bytes differently: offset 132 holds a model key in a cluster, a debris child in a
 * burst. A release routine therefore fits objects of its own family alone.
 */
#include "game/camera/effects/group_releases.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/effects/object_flags.h"
#include "game/math/image_constants_math.h"
#include "game/models/model_entries.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_thread.h"

#include <initializer_list>

namespace korvend::camera {
namespace {

// Read afresh at each call, so a word changed by an earlier step is seen by the next one.
uint32_t Word(uint32_t object, uint32_t offset) { return *GuestRecord<be_u32>(object + offset); }

// The child's address stays in the object, so a later call with the same offset still reaches that
// child; ReleaseFadingDebrisAndSixParts relies on this.
void Detach(uint32_t object, std::initializer_list<uint32_t> offsets) {
  for (uint32_t at : offsets) effects::MarkInstanceUsed(Word(object, at), 1);
}
void LetFinish(uint32_t object, std::initializer_list<uint32_t> offsets) {
  for (uint32_t at : offsets) effects::MarkInstanceUsed(Word(object, at), 0);
}
// Passes the address of the word itself, not the value in it, because the callee has to clear the
// owner's link.
void Unlink(uint32_t object, std::initializer_list<uint32_t> offsets) {
  for (uint32_t at : offsets) effects::DetachLinkedObject(object + at);
}
void ReleaseEmitter(uint32_t object, uint32_t offset) { ReleaseEmitterSlot(Word(object, offset)); }
// A zero word means no model was registered in that place and is skipped, so a partly filled group
// can be released.
void Unregister(uint32_t object, std::initializer_list<uint32_t> offsets) {
  for (uint32_t at : offsets) {
    if (const uint32_t key = Word(object, at); key != 0u) models::DestroyModel(key);
  }
}

// Consecutive 4-byte words: part n lies at 288 + 4 * n, so part 6 is at 312, where the bursts and
// the model group keep their emitter.
constexpr uint32_t kPart0 = 288, kPart1 = 292, kPart2 = 296, kPart3 = 300, kPart4 = 304, kPart5 = 308,
                   kPart6 = 312;
// The debris words lie 52 bytes apart, not 4 like the parts.
constexpr uint32_t kDebrisA = 132, kDebrisB = 184, kDebrisC = 236;

}  // namespace

void ReleaseModelCluster(uint32_t object) {
  Unregister(object, {132, 136, 140});
  LetFinish(object, {172, 224, 276});
  ReleaseEmitter(object, 328);
}

void ReleaseModelClusterEntry(uint32_t object) { ReleaseModelCluster(object); }

void ReleaseDebrisAndFiveParts(uint32_t object) {
  Detach(object, {kDebrisA, kDebrisB, kDebrisC});
  Detach(object, {kPart0, kPart1, kPart2, kPart3, kPart4});
  ReleaseEmitter(object, kPart6);
}

void ReleaseDebrisAndSixParts(uint32_t object) {
  Detach(object, {kDebrisA, kDebrisB, kDebrisC});
  Detach(object, {kPart0, kPart1, kPart5, kPart2, kPart3, kPart4});
  ReleaseEmitter(object, kPart6);
}

// Order matters for debris A and B: they get the finish request first and the stop last, after the
// parts and the emitter, while debris C gets the finish request alone.
void ReleaseFadingDebrisAndSixParts(uint32_t object) {
  LetFinish(object, {kDebrisA, kDebrisB, kDebrisC});
  Detach(object, {kPart0, kPart1, kPart5, kPart2, kPart3, kPart4});
  ReleaseEmitter(object, kPart6);
  Detach(object, {kDebrisA, kDebrisB});
}

void ReleaseWaveListGroup(uint32_t object) { Detach(object, {kPart0, kPart3}); }

void ReleaseModelGroup(uint32_t object) {
  Unlink(object, {kPart0});
  Detach(object, {kPart1, kPart3});
  // The emitter is optional in this group; UpdateModelGroup makes the same test before moving it.
  if (Word(object, kPart6) != 0u) ReleaseEmitter(object, kPart6);
}

void ReleaseFourChildGroup(uint32_t object) { Unlink(object, {132, 136, 140, 144}); }

// Child a is watched but not moved, as b and c are. One unfinished child of the three keeps the
// whole group running.
void UpdateModelGroup(uint32_t object) {
  const uint32_t a = Word(object, kPart0);
  const uint32_t b = Word(object, kPart1);
  const uint32_t c = Word(object, kPart3);
  const uint32_t e = Word(object, kPart6);
  if (effects::IsObjectFlagSet(a) != 0u && effects::IsObjectFlagSet(c) != 0u && effects::IsObjectFlagSet(b) != 0u) {
    SpawnFrame& f = ObjectAs<SpawnFrame>(object);
    // The finished bit is added by OR so the object's other flags survive, and nothing is moved in
    // that step.
    f.flags = f.flags | effects::kEffectFinished;
    return;
  }
  // Twelve bytes hold three big-endian floats in guest memory, since the calls below take a guest
  // address.
  GuestStackScratch scratch(12);
  be_f32* p = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) p[i] = *math::kZero;
  const int32_t group = ObjectAs<SpawnFrame>(object).record_index;
  const math::Vec3Ptr out(scratch.address());
  GetGroupReferencePoint(group, out);
  // Scales the point by the inverse of the clock rate: at a rate of 2, (4, 0, 6) becomes (2, 0,
  // 3).
  const float q = *math::kOne / tasks::GetGameClockRate();
  for (int i = 0; i < 3; ++i) p[i] = p[i] * q;
  effects::SetInstancePosition(b, scratch.address());
  effects::SetInstancePosition(c, scratch.address());
  if (e != 0u) SetEmitterDrift(e, scratch.address());
}

}  // namespace korvend::camera
