/*
 * Translates a player record into the parameter block and flags its model instance is updated
 * with. StepFade runs first because the block takes fade_level from it, the one record field
 * written here. The block is then filled on the guest stack, the instance flags are brought in
 * line with the record, and the type's updater gets both last, so it works with this call's
 * values.
 */
#include "game/player/player_model_instance.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_update.h"
#include "game/stage/twin_slot_task.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cstring>

namespace korvend::player {
namespace {

constexpr int32_t kStateOne = 1;
constexpr int32_t kModeBFire = 2;
constexpr int32_t kFadeStage = 0;
constexpr int32_t kFrontEndModeThree = 3;
constexpr int32_t kTwinLauncher = 1;

void StepFade(PlayerRecord& r) {
  const float one = *math::kOne, zero = *math::kZero;
  const float level = r.fade_level;
  if ((r.flags & kPlayerFadeIn) != 0) {
    // The clamp lands on kOne exactly: 0.95 plus a step of 0.1 gives 1, and the level then stays
    // there.
    if (level < one) r.fade_level = std::min(level + float{*kFadeInStep}, one);
  } else if (level > zero) {
    r.fade_level = std::max(level - float{*kFadeOutStep}, zero);
  }
}

uint32_t ParamBits(const PlayerRecord& r, bool fired) {
  const uint32_t f = r.flags;
  uint32_t bits = 0;
  if (r.play_state != 0 && (f & kPlayerVisible) != 0) bits |= kParamsInPlayVisible;
  if ((f & kPlayerHitSourceB) != 0) bits |= kParamsHitSourceB;
  if (fired) bits |= kParamsTwinSlotFired;
  if ((f & kPlayerContact) != 0) bits |= kParamsContact;
  if ((f & kPlayerFadeIn) != 0) bits |= kParamsFadeIn;
  if ((f & kPlayerHitSourceA) != 0) bits |= kParamsHitSourceA;
  return bits;
}

int32_t ContactClass(const PlayerRecord& r) {
  if ((r.flags & kPlayerContact) == 0) return kContactClassNone;
  const float x = r.contact_normal[0];
  // A value below kContactNear is near and one above zero is front; what lies between counts as no
  // class, the same as having no contact.
  if (x < *kContactNear) return kContactClassNear;
  return x > *math::kZero ? kContactClassFront : kContactClassNone;
}

float HeightFade(const PlayerRecord& r) {
  if (flow::GetStageNumber() != kFadeStage) return *math::kZero;
  const float y = r.position[1];
  const float top = *kHeightFadeTop;
  if (y > top) return *math::kZero;
  const float floor = r.motion_params.words[kRiseCeiling];
  // With a top of 10 and a floor of 2, a height of 6 gives 0.5. It is 0 at the top, 1 at the floor
  // and more than 1 below that.
  return *math::kOne - (y - floor) / (top - floor);
}

// A record without a meter maximum (before its stage set-up) shows an empty
// meter rather than a quotient by zero.
float MeterRatio(const PlayerRecord& r) {
  const int32_t max = r.meter_max;
  if (max == 0) return *math::kZero;
  // Uses meter_target, which damage lowers at once, while the head-up display reads meter_shown;
  // the two can differ for a time.
  return static_cast<float>(int32_t{r.meter_target}) / static_cast<float>(max);
}

void UpdateInstanceFlags(const PlayerRecord& r, GuestPtr<scene::ModelInstance> instance) {
  // While the player is leaving, the contact and moving flags keep their last values; the roster
  // flag below is still updated.
  if ((r.flags & kPlayerLeaving) == 0) {
    if ((r.flags & kPlayerContact) == 0) {
      scene::SetModelInstanceFlags(instance, kInstanceNoContact);
    } else {
      scene::ClearModelInstanceFlags(instance, kInstanceNoContact);
    }
    if (r.state == kStateOne) {
      scene::ClearModelInstanceFlags(instance, kInstanceMoving);
    } else {
      scene::SetModelInstanceFlags(instance, kInstanceMoving);
    }
    // Has to follow the state test, since it overrides it: in this mode a running stage event
    // clears the moving flag in any state.
    if (ui::GetFrontEndMode() == kFrontEndModeThree && (stage_events::IsStageEventTransitionRunning() & 0xFF) != 0) {
      scene::ClearModelInstanceFlags(instance, kInstanceMoving);
    }
  }
  if ((r.flags & kPlayerLocal) == 0) {
    scene::SetModelInstanceFlags(instance, kInstanceRoster);
  } else {
    scene::ClearModelInstanceFlags(instance, kInstanceRoster);
  }
}

}  // namespace

void FillPlayerModelParams(const PlayerRecord& r, scene::ModelUpdateParams& p) {
  // Fields not assigned below, such as actor_kind when nothing was fired, reach the updater as
  // zero.
  std::memset(static_cast<void*>(&p), 0, sizeof(p));
  const bool fired = stage::IsTwinSlotFiring(r.index, kTwinLauncher) != 0;
  p.main_input = r.held_steer_x;
  p.cross_input = r.held_steer_y;
  p.flags = ParamBits(r, fired);
  p.response_mode = r.mode_b == kModeBFire ? 1u : 0u;
  p.assist_direction = r.scalar_f;
  p.assist_amount = r.roll_amount;
  p.speed = r.speed_factor;
  p.speed_b = r.speed_factor_target;
  p.drive = r.fade_level;
  std::memcpy(p.matrix, r.model_matrix, sizeof(p.matrix));
  std::memcpy(p.position, r.display_position, sizeof(p.position));
  std::memcpy(p.angles, r.display_rotation, sizeof(p.angles));
  p.effect_value = HeightFade(r);
  p.key_index = r.hit_kind;
  std::memcpy(p.point, r.hit_source, sizeof(p.point));
  p.fade = MeterRatio(r);
  // +180 the stage flag, +184 zero, +188 the contact attribute.
  if (fired) p.actor_kind = flow::GetStageTableFlag(flow::GetStageNumber()) != 0 ? 1 : 0;
  // The value goes through a be_i32 so that the bytes copied into the padding are in the guest's
  // big-endian order.
  const be_i32 attribute = r.contact_attribute;
  std::memcpy(p.pad_188, &attribute, sizeof(attribute));
  p.mounted_kind = ContactClass(r);
}

void UpdatePlayerModelInstance(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  StepFade(r);
  GuestStackScratch scratch(sizeof(scene::ModelUpdateParams));
  auto* params = scratch.as<scene::ModelUpdateParams>();
  FillPlayerModelParams(r, *params);
  const GuestPtr<scene::ModelInstance> instance(r.model_instance);
  UpdateInstanceFlags(r, instance);
  scene::UpdateModelInstanceByType(instance, GuestPtr<scene::ModelUpdateParams>(scratch.address()));
}

}  // namespace korvend::player
