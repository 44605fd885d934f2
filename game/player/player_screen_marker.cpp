/*
 * Drives two scene objects per record through one remove, create and follow machine. Follow
 * projects the record's position, chooses between that point and a box around the centre, and
 * leaves the result in marker_point, marker_angle and the marker slot's alpha. FollowMarker reads
 * those fields for the second object, so the marker must be updated first or its companion trails
 * by one update.
 */
#include "game/player/player_screen_marker.h"

#include "game/collision/segment_queries.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_slot_objects.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace korvend::player {
namespace {

constexpr int kMarkerSlot = 14;
constexpr int kCompanionSlot = 15;
constexpr uint32_t kMarkerModel = 0x0002001B;
constexpr uint32_t kMarkerFlags = 0x04010000;
constexpr uint32_t kCompanionFlags = 0x00010000;
constexpr int32_t kMarkersRemoved = -2;

enum MarkerStep : int32_t { kRemove, kCreate, kFollow };

struct Vec2 {
  float x;
  float y;
};

Vec2 Normalized(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  // A vector shorter than epsilon becomes (0, 0) rather than being divided by a length near zero.
  if (length < *math::kEpsilon) return {*math::kZero, *math::kZero};
  return {x / length, y / length};
}

bool Degenerate(float v) { return std::fabs(v) < *math::kEpsilon; }

// The distance along `u` from the centre to the box of half sizes (hw, hh):
// the nearer of the two axes' hits; an axis the direction hardly moves
// along gives way to the other, and with both degenerate it is 0 (the
// centre). `x_axis` tells which axis gave it.
float BoxScale(Vec2 u, float hw, float hh, bool& x_axis) {
  const float zero = *math::kZero;
  const float a = Degenerate(u.x) ? zero : hw / std::fabs(u.x);
  const float b = Degenerate(u.y) ? zero : hh / std::fabs(u.y);
  const bool a_ok = !Degenerate(a);
  const bool b_ok = !Degenerate(b);
  // Zero means no hit on that axis, and a tie goes to y. With half sizes 300 and 200 and u = (0.6,
  // 0.8), a is 500 and b is 250, so y gives the distance 250.
  x_axis = a_ok && (!b_ok || b > a);
  if (x_axis) return a;
  return b_ok ? b : zero;
}

// The marker's slot steps shared by both objects; true when the update
// runs this call.
bool StepSlot(PlayerRecord& r, int k, uint32_t flags, const ImageConstant<std::array<DisplayName, 2>>& names) {
  PartSlot& slot = r.slots[k];
  const bool allowed = r.roster_mode != kMarkersRemoved && r.count_a > 0;
  if (!allowed) slot.step = kRemove;
  switch (slot.step) {
    case kRemove:
      scene::DestroySceneObject(SlotHandle(slot));
      if (!allowed) return false;
      slot.step = kCreate;
      // Creation follows in the same call, so an allowed record gets its object and first
      // placement at once.
      [[fallthrough]];
    case kCreate: {
      ui::DefaultSceneDesc desc;
      desc->flags = desc->flags | flags;
      desc->model_id = kMarkerModel;
      desc->layer = *kMarkerLayer;
      scene::SetupSceneObject(SlotHandle(slot), desc.ptr());
      const uint32_t name = names.address() + (r.index == 0 ? 0u : sizeof(DisplayName));
      scene::SelectSceneObjectNode(SlotHandle(slot), name);
      if (k == kCompanionSlot) scene::SetSceneObjectAlpha(SlotHandle(slot), *math::kZero);
      slot.step = kFollow;
      return true;
    }
    case kFollow:
      return true;
    default:
      return false;
  }
}

float ArrowAngle(float dx, float dy) {
  const Vec2 dir = Normalized(dx, dy);
  // Two vectors lie back to back: the direction in v[0..2] and the axis (0, 1, 0) in v[3..5]. The
  // turn is measured from that axis and negated for a direction with positive x.
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> v(scratch.address());
  v[0] = dir.x;
  v[1] = dir.y;
  v[2] = *math::kZero;
  v[3] = *math::kZero;
  v[4] = *math::kOne;
  v[5] = *math::kZero;
  float angle = math::AngleBetweenVectors(v, GuestPtr<be_f32>(v.address() + 3 * sizeof(be_f32)));
  if (dir.x > *math::kZero) angle = angle * *kMinusOne;
  return angle;
}

void Follow(PlayerRecord& r) {
  PlayerRecord& other = *PlayerRecordAt(r.index == 0 ? 1 : 0);
  PartSlot& slot = r.slots[kMarkerSlot];
  // Returning here keeps the point and angle of the last visible update.
  if (collision::TestSegmentAgainstSlots(GuestPtrTo(&r.position[0]), GuestPtrTo(&other.position[0])) != 0) {
    slot.alpha = *math::kZero;
    return;
  }
  be_f32* p = r.marker_point;
  math::ScreenProjectPoint(GuestPtrTo(&r.position[0]), GuestPtrTo(&p[0]));
  if (p[2] > *math::kZero) {
    p[0] = *kMarkerMirrorWidth - p[0];
    p[1] = *kMarkerMirrorHeight - p[1];
  }
  slot.alpha = *math::kOne;
  const float z = r.position[2];
  const bool far = z > *kMarkerDepthThreshold;
  const float zero = *math::kZero;
  // Lift shrinks with depth and stops at 0: with a rate of 0.01, z = 40 gives 0.6 and z = 120
  // gives 0.
  r.marker_lift = far ? std::max(zero, *math::kOne - std::fabs(z) * *kMarkerLiftRate) : zero;
  const float x = p[0];
  const float y = p[1];
  const float lifted = y - (r.marker_lift * *kMarkerLiftScale + *kMarkerLiftBase);
  // The stored point is lifted, while y stays as projected because the arrow's target is built
  // from it.
  p[1] = lifted;
  const float cx = std::clamp(x, float{*kMarkerClampLow}, float{*kMarkerClampHighX});
  const float cy = std::clamp(lifted, float{*kMarkerClampLow}, float{*kMarkerClampHighY});
  // Clamping moves a point outside the limits, so an unchanged pair means on screen.
  const bool on_screen = std::fabs(cx - x) < *math::kEpsilon && std::fabs(cy - lifted) < *math::kEpsilon;
  const float ox = *kMarkerCentreX;
  const float oy = *kMarkerCentreY;
  Vec2 target{x, y};
  bool arrow = !on_screen;
  if (far) {
    arrow = true;
    const Vec2 u = Normalized(x - ox, y - oy);
    bool x_axis = false;
    const float s1 = BoxScale(u, *kMarkerOuterHalfWidth, *kMarkerOuterHalfHeight, x_axis);
    target = {ox + s1 * u.x, oy + s1 * u.y};
  }
  if (!arrow) {
    r.marker_angle = *math::kZero;
  } else {
    // The marker goes on the inner box along the ray to the lifted point. When far, the axis hit
    // there gets a fixed target coordinate chosen by the ray's sign; for x the point must also be
    // on screen.
    const Vec2 n = Normalized(x - ox, lifted - oy);
    bool x_axis = false;
    const float s = BoxScale(n, *kMarkerInnerHalfWidth, *kMarkerInnerHalfHeight, x_axis);
    if (x_axis && far && on_screen) target.x = n.x > *math::kZero ? *kMarkerFarTargetX : *kMarkerFarTargetDefault;
    if (!x_axis && far) target.y = n.y > *math::kZero ? *kMarkerFarTargetY : *kMarkerFarTargetDefault;
    p[0] = ox + s * n.x;
    p[1] = oy + s * n.y;
    p[2] = *math::kZero;
    r.marker_angle = ArrowAngle(target.x - p[0], target.y - p[1]);
  }
  GuestStackScratch place(3 * sizeof(be_f32));
  const GuestPtr<be_f32> at(place.address());
  at[0] = p[0];
  at[1] = p[1];
  at[2] = *math::kZero;
  scene::SetSceneObjectPosition(SlotHandle(slot), at);
}

void FollowMarker(PlayerRecord& r) {
  PartSlot& slot = r.slots[kCompanionSlot];
  slot.alpha = r.slots[kMarkerSlot].alpha;
  const float s = std::sin(float{r.marker_angle});
  GuestStackScratch scratch(sizeof(scene::SceneObjectState));
  const GuestPtr<scene::SceneObjectState> state(scratch.address());
  // The whole state is read first so that fields not written here keep their values. Floats are
  // bit-cast because the state's words hold raw bits, and plain assignment would convert the
  // number.
  scene::GetSceneObjectState(SlotHandle(slot), state);
  state->position[0] = std::bit_cast<uint32_t>(float{r.marker_point[0]});
  state->position[1] = std::bit_cast<uint32_t>(float{r.marker_point[1]});
  state->position[2] = std::bit_cast<uint32_t>(float{*math::kZero});
  state->rotation[2] = std::bit_cast<uint32_t>(float{r.marker_angle});
  state->pivot[0] = std::bit_cast<uint32_t>(float{*kMarkerCentreX});
  // At angle 0 the pivot's y is the base; at a quarter turn either way |sin| is 1 and it is the
  // base minus the scale.
  state->pivot[1] = std::bit_cast<uint32_t>(*kMarkerCompanionBase - std::fabs(s) * *kMarkerLiftScale);
  scene::SetSceneObjectState(SlotHandle(slot), state);
}

}  // namespace

void UpdatePlayerScreenMarker(RecordPtr record) {
  PlayerRecord& r = *record;
  if (StepSlot(r, kMarkerSlot, kMarkerFlags, kMarkerNodes)) Follow(r);
}

void UpdatePlayerMarkerCompanion(RecordPtr record) {
  PlayerRecord& r = *record;
  if (StepSlot(r, kCompanionSlot, kCompanionFlags, kMarkerCompanionNodes)) FollowMarker(r);
}

}  // namespace korvend::player
