/*
 * Runs a spray as one pool object that steers up to five child effects: a jet, a head, a tail and
 * two cones. A spawn allocates the object, copies the descriptor into it, creates the children
 * from the kind's record and installs the update and release routines. The update moves the
 * children along and marks the object finished when they are done or its position is no longer in
 * front of the view; the release then lets go of the children. The children are fed through two
 * shared tables, SprayEntries and SprayVectors, which are refilled from slot 0 for each child, so
 * the order of fills and create calls matters.
 */
#include "game/camera/effects/spray_effects.h"

#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/image_constants_flares.h"
#include "game/camera/effects/image_constants_sprays.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/effects/object_flags.h"
#include "game/flow/game_state.h"
#include "game/math/angles.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos.h"
#include "game/math/random_numbers.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace korvend::camera {
namespace {

constexpr size_t kKeptCalls = 256;
constexpr uint32_t kConeBKind = 58;
constexpr uint32_t kEntryWord = 8;

std::vector<SprayEffectCall> gCalls;

std::array<float, 3> ReadVector(uint32_t address) {
  std::array<float, 3> v{};
  if (address == 0u) return v;
  const be_f32* p = GuestRecord<be_f32>(address);
  for (size_t i = 0; i < 3; ++i) v[i] = p[i];
  return v;
}

// Copies the vectors out at call time, so later changes to the descriptor do not alter the log. It
// holds 256 calls: the 257th pushes out the first. A null descriptor or vector address is kept as
// zeros.
void KeepCall(int32_t kind, uint32_t descriptor) {
  SprayEffectCall call{kind, {}, {}};
  if (descriptor != 0u) {
    const SprayDescriptor& d = *GuestRecord<SprayDescriptor>(descriptor);
    call.point = ReadVector(d.position);
    call.direction = ReadVector(d.direction);
  }
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
}

// The math and effect calls take guest addresses, so fields of the object are passed by address
// plus offset.
uint32_t FieldOf(uint32_t object, size_t offset) { return object + static_cast<uint32_t>(offset); }

// v / |v|; the zero vector stays zero.
Vec3f Unit(const Vec3f& v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Written as a negated test so that a NaN length gives the zero vector too. For (3, 0, 4) the
  // length is 5 and the result (0.6, 0, 0.8).
  if (!(length > 0.0f)) return {0.0f, 0.0f, 0.0f};
  return Scale(v, 1.0f / length);
}

// Position, direction and matrix are copied by value, so the object does not refer to the
// descriptor afterwards. A null descriptor acts as one filled with zeros: no flags, no matrix, and
// position and direction at zero.
void SetUp(uint32_t object, int32_t kind, uint32_t descriptor, uint32_t holder) {
  SprayObject& o = ObjectAs<SprayObject>(object);
  o.spray_kind = static_cast<uint32_t>(kind);
  // The bit is added to the flags already there, because the pool's own bits must survive.
  o.flags = o.flags | effects::kEffectAutoRemove;
  o.type = kSprayObjectType;
  o.holder = holder;
  const SprayDescriptor d = descriptor != 0u ? *GuestRecord<SprayDescriptor>(descriptor) : SprayDescriptor{};
  o.spray_flags = d.flags;
  const float zero = *math::kZero;
  Write3(o.position, d.position != 0u ? Read3(GuestRecord<be_f32>(d.position)) : Vec3f{zero, zero, zero});
  Write3(o.direction, d.direction != 0u ? Read3(GuestRecord<be_f32>(d.direction)) : Vec3f{zero, zero, zero});
  if (d.matrix != 0u) {
    std::memcpy(static_cast<void*>(o.matrix), GuestRecord<be_f32>(d.matrix), sizeof(o.matrix));
    o.spray_flags = o.spray_flags | kSprayHasMatrix;
  } else {
    // The identity lets EmitSprayCone transform by the matrix without asking whether one was
    // given.
    for (int i = 0; i < 16; ++i) o.matrix[i] = (*math::IdentityMatrix)[static_cast<size_t>(i)];
  }
}

void InstallRoutines(uint32_t object) {
  SprayObject& o = ObjectAs<SprayObject>(object);
  o.update_routine = GuestAddressOf<&UpdateSprayEffect>();
  o.release_routine = GuestAddressOf<&ReleaseSprayEffect>();
}

// An entry holds guest addresses, not values, so writing a vector slot again also changes what an
// earlier entry for that slot refers to.
effects::EffectTransformSource Entry(uint32_t position, uint32_t velocity, uint32_t matrix, uint32_t pair,
                                     uint32_t word) {
  return {be_u32{position}, be_u32{velocity}, be_u32{0u}, be_u32{matrix}, be_u32{pair}, be_u32{word}};
}

uint32_t VectorAt(int32_t i) {
  return SprayVectors.address() + static_cast<uint32_t>(i) * sizeof(SprayVectorArray::value_type);
}

// m x R(angle) by one of the rotation steps, with the sine and cosine the
// matrix stack's rotations take.
template <typename Step>
[[gnu::always_inline]] inline void Rotate(float (&m)[16], float angle, Step step) {
  be_f32 values[2];  // sine, then cosine
  math::ComputeSinCos(&values[0], &values[1], angle);
  step(m, values[0], values[1]);
}

struct StartLocals {
  be_f32 pair[2];
  be_f32 head[3];
  be_f32 tail[3];
};

// The pool object of a spawn into a handle, with the call kept in the
// effect call log (the descriptor's values as they were before it).
uint32_t AllocNoted(int32_t spray_kind, uint32_t descriptor, uint32_t handle) {
  effects::EffectCallNote call(effects::EffectCallKind::kCreateSlottedModelEffect, spray_kind, descriptor, handle);
  if (descriptor != 0u) {
    const SprayDescriptor& d = *GuestRecord<SprayDescriptor>(descriptor);
    call.CopyPosition(d.position);
    call.CopySecond(d.direction);
    call.CopyMatrix(d.matrix);
    call.SetWord(d.flags);
  }
  const uint32_t object = effects::AllocDefaultEffectObject();
  // Set before the null check in the caller, so a failed allocation is recorded as well, with
  // result 0.
  call.SetResult(object);
  call.Record();
  return object;
}

}  // namespace

// The limits keep the loops inside the fixed tables. Only the upper end is clamped: a count of
// zero or below passes through, and the loops then run no step. The warning comes once per record,
// as the update asks again each time it emits a cone.
SprayCounts ClampedSprayCounts(const SprayEffectConfig& c) {
  const SprayCounts n{std::min<int32_t>(c.jet_count, kJetLimit), std::min<int32_t>(c.cone_count, kConeLimit)};
  static std::set<const SprayEffectConfig*> logged;
  if ((n.jet != c.jet_count || n.cone != c.cone_count) && logged.insert(&c).second) {
    VELA_LOG("camera", spdlog::level::warn, "spray record: jet count {} and cone count {} clamped to {} and {}",
             int32_t{c.jet_count}, int32_t{c.cone_count}, n.jet, n.cone);
  }
  return n;
}

// Fills the first slots of SprayVectors and SprayEntries, one per cone particle, and creates
// nothing itself. With the distance flag it multiplies the caller's pair in place, so the pair
// must hold the record's plain scale on entry.
KORVEND_FMA_CLONES void EmitSprayCone(uint32_t object, const SprayEffectConfig& c, uint32_t pair, uint32_t word) {
  SprayObject& o = ObjectAs<SprayObject>(object);
  struct ConeLocals {
    be_f32 world_position[3];
    be_f32 world_direction[3];
    be_f32 angles[3];
    be_f32 eye[3];
    be_f32 axis[3];
    be_f32 turned[3];
    be_f32 positions[kConeLimit][3];
  };
  GuestStackScratch scratch(sizeof(ConeLocals));
  ZeroScratch(scratch.as<uint8_t>(), sizeof(ConeLocals));
  ConeLocals& l = *scratch.as<ConeLocals>();
  const auto at = [&](size_t offset) { return math::Vec3Ptr(scratch.address() + static_cast<uint32_t>(offset)); };
  math::MatrixPushLoad(math::MatrixPtr(FieldOf(object, offsetof(SprayObject, matrix))));
  math::MatrixTransformPoint(at(offsetof(ConeLocals, world_position)), math::Vec3Ptr(FieldOf(object, offsetof(SprayObject, position))));
  math::MatrixTransformVector(at(offsetof(ConeLocals, world_direction)),
                              math::Vec3Ptr(FieldOf(object, offsetof(SprayObject, direction))));
  math::MatrixPop();
  // Only x and y are weighted before the angles are taken, which bends the aim against z.
  // Direction (0.5, 0.2, -1) with weights 2 and 1 becomes (1, 0.2, -1).
  l.world_direction[0] = l.world_direction[0] * c.cone_aim_x;
  l.world_direction[1] = l.world_direction[1] * c.cone_aim_y;
  math::VectorToAngles(at(offsetof(ConeLocals, world_direction)), at(offsetof(ConeLocals, angles)));
  const float pitch = l.angles[0];
  const float yaw = l.angles[1];
  const Vec3f pw = Read3(l.world_position);
  be_f32* size = GuestRecord<be_f32>(pair);
  if ((o.spray_flags & kSprayDistanceScaled) != 0u) {
    views::GetViewPosition(at(offsetof(ConeLocals, eye)));
    const Vec3f e = Read3(l.eye);
    const float d = std::hypot(e[0] - pw[0], e[1] - pw[1], e[2] - pw[2]);
    const float one = *math::kOne;
    float factor = one;
    // The factor is 1 up to fade_near and climbs evenly to 1 + fade_gain at fade_far. With near
    // 10, far 30 and gain 2, a distance of 20 gives 1 + 2 x (1 - 10/20) = 2, and 30 or more gives
    // 3. Testing the far end first means the division is reached only when far is above near, so
    // it cannot divide by zero.
    if (d >= c.fade_far) {
      factor = c.fade_gain + one;
    } else if (c.fade_near < d) {
      factor = one + c.fade_gain * (one - (c.fade_far - d) / (c.fade_far - c.fade_near));
    }
    size[0] = size[0] * factor;
    size[1] = size[1] * factor;
  }
  // Each particle's turn is what a pushed identity becomes under Ry(yaw),
  // Rx(pitch), Rz(roll) and Rx(spread): the first two are the same for every
  // particle, so they are taken once, and the rest on a copy.
  float facing[16];
  for (size_t i = 0; i < 16; ++i) facing[i] = (*math::IdentityMatrix)[i];
  Rotate(facing, yaw, [](float* m, float s, float c) { math::matrix_steps::RotateY(m, s, c); });
  Rotate(facing, pitch, [](float* m, float s, float c) { math::matrix_steps::RotateX(m, s, c); });
  float turn[16];
  Write3(l.axis, {*math::kZero, *math::kZero, *ReverseUnit});
  const float centre = *math::kCentringFactor;
  const float one = *math::kOne;
  // The scale is read after the distance factor was applied, so distant particles become faster as
  // well as larger when the gain is positive.
  const float spread = c.cone_spread, radius = c.cone_radius, cone_speed = c.cone_speed, scale = size[0];
  const double angle_scale = *ConeAngleScale, roll_scale = *ConeRollScale;
  const int32_t count = ClampedSprayCounts(c).cone;
  math::RandomRun draws;
  for (int32_t k = 0; k < count; ++k) {
    // Each particle takes its random numbers in a fixed order: spread, roll, start distance,
    // speed. Reordering them changes the spray for the same random sequence. Taking the centre off
    // lets the tilt go to both sides of the aim.
    const float a = static_cast<float>(static_cast<double>(spread * (draws.UnitFloat() - centre)) * angle_scale);
    const float b = static_cast<float>(static_cast<double>(draws.UnitFloat()) * roll_scale);
    std::memcpy(turn, facing, sizeof(turn));
    // The roll comes before the spread tilt; without it the particles would fan out in one plane
    // instead of filling a cone.
    Rotate(turn, b, [](float* m, float s, float c) { math::matrix_steps::RotateZ(m, s, c); });
    Rotate(turn, a, [](float* m, float s, float c) { math::matrix_steps::RotateX(m, s, c); });
    const Vec3f axis = Read3(l.axis);
    float r[3];
    math::matrix_steps::TransformVector(turn, axis[0], axis[1], axis[2], r);
    Write3(l.turned, {r[0], r[1], r[2]});
    Write3(l.axis, Unit(axis));
    const Vec3f turned = Read3(l.turned);
    // The particle starts some way along its own direction, up to cone_radius from the spray's
    // point, and its velocity below follows the same line.
    Write3(l.positions[k], Add(pw, Scale(turned, radius * draws.UnitFloat())));
    const float speed = cone_speed * draws.FloatRange(centre, one) * scale;
    // The entry's matrix word is 0 because position and velocity were already worked out through
    // the object's matrix. The jet, head and tail entries instead carry the untransformed position
    // and the matrix address.
    Write3((*SprayVectors)[static_cast<size_t>(k)].data(), Scale(turned, speed));
    (*SprayEntries)[static_cast<size_t>(k)] =
        Entry(scratch.address() + static_cast<uint32_t>(offsetof(ConeLocals, positions) + 12u * k), VectorAt(k), 0u,
              pair, word);
  }
  // Guarded because turn has no values until the loop has run once.
  if (count > 0) {
    // The stack as the particles' pushes and pops leave it: the last turn
    // just above the top.
    const GuestStackScratch last(sizeof(turn));
    for (size_t i = 0; i < 16; ++i) last.as<be_f32>()[i] = turn[i];
    math::MatrixPushLoad(math::MatrixPtr(last.address()));
    math::MatrixPop();
  }
}

// Creates the children in the order jet, head, tail, cones. The order is part of the result: the
// tail reads what the head or jet left in slot 0, and the cones come last because their fill
// overwrites the slots and may rescale the pair.
uint32_t StartSprayEffect(uint32_t object) {
  SprayObject& o = ObjectAs<SprayObject>(object);
  const SprayEffectConfig* config = SprayConfigOf(o.spray_kind);
  if (config == nullptr) return 1;  // a kind without a record starts nothing and ends at its first update
  const SprayEffectConfig& c = *config;
  const SprayCounts n = ClampedSprayCounts(c);
  GuestStackScratch scratch(sizeof(StartLocals));
  StartLocals& l = *scratch.as<StartLocals>();
  const uint32_t pair = scratch.address() + static_cast<uint32_t>(offsetof(StartLocals, pair));
  l.pair[0] = c.scale;
  l.pair[1] = c.scale;
  const uint32_t position = FieldOf(object, offsetof(SprayObject, position));
  const uint32_t matrix = FieldOf(object, offsetof(SprayObject, matrix));
  const uint32_t entries = SprayEntries.address();
  Vec3f d = Read3(o.direction);
  bool entry0_filled = false;
  // A jet kind of 0 means no jet, while for the head, tail and cone a negative kind means none.
  if (c.jet_kind != 0) {
    // The direction is made unit length only when there is a jet, and the head's velocity below
    // uses the result. Direction (0, 0, 2) gives the head one SprayHeadSpeed along z with a jet,
    // and two without.
    d = Unit(d);
    for (int32_t i = 0; i < n.jet; ++i) {
      // The jet's particles share position and direction and differ in speed. A scale of 2 and a
      // range of 3 to 5 give speeds from 6 to 10.
      const float speed = c.scale * math::RandomFloatRange(c.jet_speed[i].low, c.jet_speed[i].high);
      Write3((*SprayVectors)[static_cast<size_t>(i)].data(), Scale(d, speed));
      (*SprayEntries)[static_cast<size_t>(i)] = Entry(position, VectorAt(i), matrix, pair, 0u);
    }
    entry0_filled = n.jet > 0;
    o.jet = effects::CreateEffectObjectMulti(static_cast<uint32_t>(c.jet_kind.get()), -1, entries, n.jet);
  }
  if (c.head_kind >= 0) {
    Write3(l.head, Add(Read3(o.position), Unit(d)));
    Write3((*SprayVectors)[0].data(), Scale(d, *SprayHeadSpeed));
    (*SprayEntries)[0] = Entry(scratch.address() + static_cast<uint32_t>(offsetof(StartLocals, head)), VectorAt(0),
                               matrix, pair, 0u);
    entry0_filled = true;
    o.head = effects::CreateEffectObject(static_cast<uint32_t>(c.head_kind.get()), -1, entries);
  }
  if (c.tail_kind >= 0) {
    const effects::EffectTransformSource& e0 = (*SprayEntries)[0];
    Vec3f from = Read3(o.position);
    // Slot 0 may still hold an entry from another spray, so it is read only if this start filled
    // it. With a head at (0, 0, 1) and a tail offset of (0, 1, 0), the tail starts at (0, 1, 1)
    // and keeps the head's velocity.
    if (entry0_filled) {
      from = Read3(GuestRecord<be_f32>(e0.position));
    } else {
      (*SprayVectors)[0] = {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}};  // no head or jet: still
    }
    Write3(l.tail, Add(from, Read3(c.tail_offset)));
    (*SprayEntries)[0] = Entry(scratch.address() + static_cast<uint32_t>(offsetof(StartLocals, tail)), VectorAt(0),
                               matrix, pair, 0u);
    o.tail = effects::CreateEffectObject(static_cast<uint32_t>(c.tail_kind.get()), -1, entries);
  }
  if (c.cone_kind >= 0) {
    EmitSprayCone(object, c, pair, 0u);
    o.cone_a = effects::CreateEffectObjectMulti(static_cast<uint32_t>(c.cone_kind.get()), -1, entries, n.cone);
    o.cone_b = effects::CreateEffectObjectMulti(kConeBKind, -1, entries, n.cone);
  }
  return 1;
}

// The call is logged before the allocation, so a spawn that fails is logged too. The holder is 0,
// which tells the release that there is no handle word to clear.
uint32_t SpawnSprayEffect(int32_t spray_kind, uint32_t descriptor) {
  KeepCall(spray_kind, descriptor);
  const uint32_t object = effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  SetUp(object, spray_kind, descriptor, 0u);
  // Only the low byte of the start's result counts.
  if ((StartSprayEffect(object) & 0xFFu) == 0u) {
    effects::ClearObjectLiveFlag(object);
    return 0;
  }
  InstallRoutines(object);
  return object;
}

uint32_t SpawnSprayEffectIntoHandle(int32_t spray_kind, uint32_t descriptor, uint32_t handle) {
  // Refused before anything is allocated, because the object's address is written through the
  // handle at the end. The function returns the start's result; the address reaches the caller
  // only through the handle.
  if (handle == 0u) {
    VELA_LOG("camera", spdlog::level::warn, "spray kind {} spawned without a handle: none made", spray_kind);
    return 0;
  }
  const uint32_t object =
      effects::EffectCallsWatched() ? AllocNoted(spray_kind, descriptor, handle) : effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  SetUp(object, spray_kind, descriptor, handle);
  const uint32_t r = StartSprayEffect(object);
  if ((r & 0xFFu) == 0u) effects::ClearObjectLiveFlag(object);
  InstallRoutines(object);
  *GuestRecord<be_u32>(handle) = object;
  return r;
}

void UpdateSprayEffect(uint32_t object) {
  SprayObject& o = ObjectAs<SprayObject>(object);
  const uint32_t children[] = {o.jet, o.tail, o.head, o.cone_a, o.cone_b};
  bool finished = true;
  for (uint32_t child : children) {
    if (effects::IsObjectFlagSet(child) == 0u) {
      finished = false;
      break;
    }
  }
  if (finished) {
    o.flags = o.flags | effects::kEffectFinished;
    return;
  }
  struct UpdateLocals {
    be_f32 offset[3];
    be_f32 point_a[3];
    be_f32 eye[4];
    be_f32 view[16];
    be_f32 pair[2];
    effects::EffectTransformSource entry;
  };
  GuestStackScratch scratch(sizeof(UpdateLocals));
  // The zeros matter: with a matrix nothing below writes offset, yet it is still handed to the
  // children and must then mean no movement.
  ZeroScratch(scratch.as<uint8_t>(), sizeof(UpdateLocals));
  UpdateLocals& l = *scratch.as<UpdateLocals>();
  const auto at = [&](size_t offset) { return scratch.address() + static_cast<uint32_t>(offset); };
  const bool has_matrix = (o.spray_flags & kSprayHasMatrix) != 0u;
  if (!has_matrix) {
    flow::GetGamePointA(GuestPtr<be_f32>(at(offsetof(UpdateLocals, point_a))));
    const float reverse = *ReverseUnit;
    // Without a matrix the spray shifts against point A on x and z, and its height stays. With
    // ReverseUnit at -1 and point A at (2, 5, -1), a position of (10, 0, 0) becomes (8, 0, 1).
    Write3(l.offset, {reverse * l.point_a[0], *math::kZero, reverse * l.point_a[2]});
    o.position[0] = o.position[0] + l.offset[0];
    o.position[2] = o.position[2] + l.offset[2];
  }
  views::CopyViewMatrix(GuestPtr<be_f32>(at(offsetof(UpdateLocals, view))));
  // The stored position is in the matrix's own space, so the view has to be combined with the
  // matrix before the test below.
  if (has_matrix) render::MultiplyMatrix4x4(l.view, l.view, o.matrix);
  Write3(l.eye, Read3(o.position));
  l.eye[3] = *math::kOne;
  const GuestPtr<be_f32> eye(at(offsetof(UpdateLocals, eye)));
  math::TransformVectorByMatrix(GuestPtr<be_f32>(at(offsetof(UpdateLocals, view))), eye, eye);
  // The view looks along negative z, so a z of -5 goes on while 0 or more ends the spray, even if
  // children are still running. The negated form makes a NaN end it too.
  if (!(l.eye[2] < *math::kZero)) {
    o.flags = o.flags | effects::kEffectFinished;
    return;
  }
  // The children receive this update's step, not the object's position.
  for (uint32_t child : children) effects::SetInstancePosition(child, at(offsetof(UpdateLocals, offset)));
  if (!has_matrix) return;
  // From here on a given matrix is passed on. Jet, tail and head take it through one entry, while
  // the cones need new entries for each particle and so are emitted again with new random draws.
  const uint32_t word = (o.spray_flags & kSprayCarriedWord) != 0u ? kEntryWord : 0u;
  l.entry = Entry(0u, 0u, FieldOf(object, offsetof(SprayObject, matrix)), 0u, word);
  for (uint32_t child : {uint32_t{o.jet}, uint32_t{o.tail}, uint32_t{o.head}}) {
    effects::ApplyObjectTransform(child, at(offsetof(UpdateLocals, entry)));
  }
  const SprayEffectConfig* c = SprayConfigOf(o.spray_kind);
  if (c == nullptr || (o.cone_a == 0u && o.cone_b == 0u)) return;
  // The pair is zeroed scratch here, and EmitSprayCone takes both size and speed from it, so it
  // must be filled first or the cone's particles would stand still.
  l.pair[0] = c->scale;
  l.pair[1] = c->scale;
  EmitSprayCone(object, *c, at(offsetof(UpdateLocals, pair)), word);
  const int32_t count = ClampedSprayCounts(*c).cone;
  effects::ApplyObjectTransformRepeated(o.cone_a, SprayEntries.address(), count);
  effects::ApplyObjectTransformRepeated(o.cone_b, SprayEntries.address(), count);
}

void ReleaseSprayEffect(uint32_t object) {
  const SprayObject& o = ObjectAs<SprayObject>(object);
  for (uint32_t child : {uint32_t{o.jet}, uint32_t{o.tail}, uint32_t{o.head}, uint32_t{o.cone_a}, uint32_t{o.cone_b}}) {
    effects::MarkInstanceUsed(child, 1);
  }
  // The handle word is cleared so that its owner no longer sees the released object. A detached
  // object leaves the word as it is.
  if (o.holder != 0u && (o.flags & effects::kEffectDetached) == 0u) *GuestRecord<be_u32>(o.holder) = 0u;
}

// This is the live log and not a copy: a further spawn or a clear changes it and can invalidate
// iterators into it.
const std::vector<SprayEffectCall>& SprayEffectCalls() { return gCalls; }
void ClearSprayEffectCalls() { gCalls.clear(); }

}  // namespace korvend::camera
