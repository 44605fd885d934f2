/*
 * Works out how much a record loses to a contact and to a model probe. GetContactHitDamage goes by
 * the contact bit and the stored contact offset, and also plays the surface cue; GetModelHitDamage
 * sweeps a sphere from the record's position against the nodes and scales the loss by the result.
 * Both return the amount and leave the meter itself unchanged.
 */
#include "game/player/player_hit_sources.h"

#include "game/audio/sound_calls.h"
#include "game/core/float_truncation.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_contact_sweep.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_hits.h"
#include "game/scene/model_instance_access.h"
#include "game/score/record_counts.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kContactOffsetValid = 0x00040000;
constexpr int32_t kFlatContactRating = 5;

struct SurfaceCue {
  int32_t bit;
  uint32_t cue;
};
constexpr SurfaceCue kSurfaceCues[] = {
    {0x008, 0x1003E},
    {0x010, 0x1003D},
    {0x080, 0x100EE},
    {0x100, 0x100E5},
};
constexpr uint32_t kDefaultSurfaceCue = 0x1003E;

uint32_t SurfaceCueFor(int32_t surface) {
  // The table's order decides when several bits are set: 0x018 matches 0x008 first.
  for (const SurfaceCue& c : kSurfaceCues) {
    if ((surface & c.bit) != 0) return c.cue;
  }
  return kDefaultSurfaceCue;
}

// The rating by the angle between the contact's offset and straight down.
int32_t RateByAngle(PlayerRecord& r) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* down = scratch.as<be_f32>();
  down[0] = *math::kZero;
  down[1] = *math::kZero;
  down[2] = *kMinusOne;
  const float a = std::fabs(math::AngleBetweenVectors(GuestPtrTo(r.contact_offset), GuestPtr<be_f32>(scratch.address())));
  if (a < *kRatingAngleFull) return r.meter_max;
  // Integer division rounds down, so a maximum of 101 gives 50.
  if (a < *kRatingAngleHalf) return r.meter_max / 2;
  return kFlatContactRating;
}

// The probe's sphere, direction and hit point, on the guest stack.
struct ProbeScratch {
  be_f32 sphere[4];
  be_f32 direction[3];
  be_f32 hit[3];
};

// The negated collision offset (the matrix's third column), each component
// formed as the neighbouring pair times zero minus the offset.
void ProbeDirection(const PlayerRecord& r, be_f32* d) {
  const be_f32* m = r.model_matrix;
  float v[3];
  for (int i = 0; i < 3; ++i) {
    const float pair = m[4 * i] + m[4 * i + 1];
    v[i] = pair * *math::kZero - m[4 * i + 2];
  }
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero vector is left as it is, which avoids dividing by zero.
  for (int i = 0; i < 3; ++i) d[i] = length > 0.0f ? v[i] / length : v[i];
}

}  // namespace

int32_t GetContactHitDamage(RecordPtr record) {
  PlayerRecord& r = *record;
  if ((r.flags & kPlayerContact) == 0u) return 0;
  const int32_t rating = (r.flags & kContactOffsetValid) != 0u ? RateByAngle(r) : kFlatContactRating;
  // The countdown only spaces out the sound; the rating is returned and the contact counted in
  // each call that finds the contact bit set.
  if (r.countdown <= 0) {
    audio::PlaySound(SurfaceCueFor(r.contact_attribute));
    r.countdown = tasks::ScaleByFrameFactorToInt(*kContactCueInterval);
  }
  score::CountRecordStat6(r.index);
  return rating;
}

int32_t GetModelHitDamage(RecordPtr record) {
  PlayerRecord& r = *record;
  GuestStackScratch scratch(sizeof(ProbeScratch));
  ProbeScratch& s = *scratch.as<ProbeScratch>();
  for (auto& v : s.sphere) v = 0.0f;
  for (int i = 0; i < 3; ++i) s.direction[i] = s.hit[i] = 0.0f;
  const GuestPtr<be_f32> sphere(scratch.address());
  if (scene::GetModelInstanceSpriteRect(GuestPtr<scene::ModelInstance>(r.model_instance), sphere) == 0) return 0;
  // The model's own radius must be read before the sphere is overwritten. It sets the sweep
  // length, while the swept sphere gets the record's position and the kContactSecond radius.
  const float radius = s.sphere[3];
  for (int i = 0; i < 3; ++i) s.sphere[i] = r.position[i];
  s.sphere[3] = r.motion_params.words[kContactSecond];
  ProbeDirection(r, s.direction);
  const float t = nodes::SweepTask7NodeContacts(sphere, GuestPtrTo(s.direction), GuestPtrTo(s.hit),
                                                *kProbeSweepFactor * radius);
  // hit_target keeps its earlier point unless the sweep returns a positive value.
  if (t > 0.0f) {
    for (int i = 0; i < 3; ++i) r.hit_target[i] = s.hit[i];
  }
  // The constant is an addend here: a maximum of 100 and t 0.25 give 25 plus the constant, with
  // the fraction cut off.
  return core::TruncateSaturating<int32_t>(std::fmaf(static_cast<float>(int32_t{r.meter_max}), t, *kContactCueInterval));
}

}  // namespace korvend::player
