/*
 * Moves a wanted step out of the collision geometry and records the contact on the player record.
 * The step arrives as an offset from base and is rewritten in place. Each pass runs three probes,
 * and passes repeat until one finds no contact or the limit is reached. Every accepted probe
 * updates offset, probe point, contact normal and face flags, so the last one wins, while the
 * contact point is kept from the first that supplies one. A final step scales the offset and
 * stores how far it was pushed.
 */
#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight_steps.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr int32_t kSmallBody = 2;
// Bounds the work where surfaces keep pushing the probe back and forth.
constexpr int kMaxPasses = 11;
constexpr uint32_t kContactPointRecorded = 0x00040000;

// Guest space for the probes' points.
struct CollisionScratch {
  be_f32 probe[3];     // P
  be_f32 resolved[3];  // A
  be_f32 hit[3];       // H
  be_f32 normal[3];    // N
};

float Sign(float v) { return v < *math::kZero ? -1.0f : 1.0f; }
float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }

class Resolver {
 public:
  Resolver(PlayerRecord& r, GuestPtr<be_f32> base, GuestPtr<be_f32> offset, GuestPtr<be_f32> target, float scale,
           CollisionScratch& s)
      : r_(r), base_(base), offset_(offset), target_(target), scale_(scale), s_(s) {}

  void Run() {
    radius_ = Param(r_, kBodyRadius);
    if (r_.body_kind == kSmallBody) radius_ = radius_ - *kSmallBodyRadiusCut;
    if (target_) {
      // Changes the caller's target in place. Only x and z become relative to the player; y stays
      // absolute, which is why Nudge subtracts the probe's height itself.
      target_[0] = target_[0] - r_.position[0];
      target_[2] = target_[2] - r_.position[2];
    }
    for (int i = 0; i < 3; ++i) {
      s_.probe[i] = base_[i] + offset_[i];
      start_[i] = s_.probe[i];
      entry_offset_[i] = offset_[i];
      s_.normal[i] = *math::kZero;
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      if (!Pass()) break;
    }
    Finish();
  }

 private:
  bool InBand() const {
    // Hits further above or below the probe than the body's half height are ignored.
    return !(std::fabs(s_.hit[1] - s_.probe[1]) > Param(r_, kBodyHalfHeight));
  }
  bool ReadHit() { return collision::GetSlotHitPointWorld(GuestPtrTo(&s_.hit[0])) != 0; }

  bool Pass() {
    contact_ = false;
    const GuestPtr<be_f32> a = GuestPtrTo(&s_.resolved[0]);
    const GuestPtr<be_f32> p = GuestPtrTo(&s_.probe[0]);
    for (be_f32& c : s_.hit) c = *math::kZero;
    if (collision::PushSphereOutOfSlots(a, p, radius_) != 0 && ReadHit() && InBand()) {
      Nudge();
      Accept(true);
    }
    if (collision::ComputeSlotPointSecondary(a, p, base_) != 0 && ReadHit() && InBand()) {
      collision::GetSlotHitNormalWorld(GuestPtrTo(&s_.normal[0]));
      // Moves the point out along the surface normal by one radius: with radius 2 and an upward
      // normal, a height of 5 becomes 7.
      for (int i = 0; i < 3; ++i) s_.resolved[i] = s_.resolved[i] + s_.normal[i] * radius_;
      Nudge();
      Accept(true);
    }
    if (collision::PushSphereOutOfSlotWalls(a, p, Param(r_, kBodyHalfHeight)) != 0) {
      Nudge();
      // The hit point has not been read for this probe yet, so Accept must not record it; s_.hit
      // could still hold an earlier probe's point.
      Accept(false);
      if (!recorded_ && ReadHit()) {
        for (int i = 0; i < 3; ++i) r_.contact_point[i] = s_.hit[i];
        recorded_ = true;
      }
    }
    for (int i = 0; i < 3; ++i) s_.probe[i] = base_[i] + offset_[i];
    // Dropping the target limits nudging to the first pass; repeating it could keep making new
    // contacts.
    if (contact_) target_ = GuestPtr<be_f32>{};
    return contact_;
  }

  void Nudge() {
    if (!target_) return;
    const float side = Param(r_, kSideSpeed);
    s_.resolved[0] = s_.resolved[0] + Sign(target_[0]) * side;
    // With the target almost straight ahead in x, the nudge also goes up or down toward it: a side
    // speed of 2 and a climb ratio of 0.5 add 1 of height.
    if (std::fabs(float{target_[0]}) < *kAlignedAxisLimit) {
      s_.resolved[1] = s_.resolved[1] + Sign(target_[1] - s_.probe[1]) * Param(r_, kClimbRatio) * side;
    }
  }

  void Accept(bool with_point) {
    for (int i = 0; i < 3; ++i) {
      offset_[i] = s_.resolved[i] - base_[i];
      // The next probe in the same pass starts from the corrected point.
      s_.probe[i] = s_.resolved[i];
    }
    r_.flags = r_.flags | kPlayerContact;
    collision::GetSlotHitNormalWorld(GuestPtrTo(&s_.normal[0]));
    for (int i = 0; i < 3; ++i) r_.contact_normal[i] = s_.normal[i];
    r_.contact_attribute = collision::GetSlotHitFaceFlags();
    if (with_point && !recorded_) {
      for (int i = 0; i < 3; ++i) r_.contact_point[i] = s_.hit[i];
      recorded_ = true;
    }
    contact_ = true;
  }

  void Finish() {
    // Without contact, offset and collision_push stay as they were.
    if ((r_.flags & kPlayerContact) == 0) return;
    for (int i = 0; i < 3; ++i) {
      const float d = (s_.probe[i] - base_[i]) * scale_;
      offset_[i] = (base_[i] + d * *kPushScale) - base_[i];
      // The push is measured against the offset as it came in: an entry offset of 2 that ends as 3
      // stores 1.
      r_.collision_push[i] = offset_[i] - entry_offset_[i];
    }
    if (recorded_) {
      // Measured from the first probe point, before any correction moved it.
      for (int i = 0; i < 3; ++i) r_.contact_offset[i] = r_.contact_point[i] - start_[i];
      r_.flags = r_.flags | kContactPointRecorded;
    }
  }

  PlayerRecord& r_;
  GuestPtr<be_f32> base_;
  GuestPtr<be_f32> offset_;
  GuestPtr<be_f32> target_;
  float scale_;
  CollisionScratch& s_;
  float radius_ = 0.0f;
  float start_[3] = {};
  float entry_offset_[3] = {};
  bool recorded_ = false;
  bool contact_ = false;
};

}  // namespace

// base and offset must be valid, while target may be null, which turns nudging off. Nothing here
// clears kPlayerContact, so a flag set before the call also makes the result 1 and lets the final
// scaling run.
int32_t ResolvePlayerCollision(RecordPtr record, GuestPtr<be_f32> base, GuestPtr<be_f32> offset,
                               GuestPtr<be_f32> target, float scale) {
  PlayerRecord& r = *record;
  GuestStackScratch scratch(sizeof(CollisionScratch));
  Resolver(r, base, offset, target, scale, *scratch.as<CollisionScratch>()).Run();
  return (r.flags & kPlayerContact) != 0 ? 1 : 0;
}

}  // namespace korvend::player
