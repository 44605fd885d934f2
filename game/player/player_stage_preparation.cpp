/*
 * Fills a record with its start-of-stage values in one fixed sequence. The motion parameter block
 * is the state the steps share: the stage step writes defaults and then the stage's entry, the
 * type step replaces the body size in it, and the sprite step reads its start sizes from it. Times
 * given in seconds are stored as frame counts. The record's play state and flag bits choose
 * between variants on the way, such as a stopped or local player.
 */
#include "game/player/player_stage_preparation.h"

#include "game/app_modes/app_mode_record.h"
#include "game/camera/camera_settings.h"
#include "game/camera/state/option_forwards.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/core/float_truncation.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_type_words.h"
#include "game/player/stage_motion_params.h"
#include "game/scene/model_instance_access.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::player {
namespace {

// Contains kCameraSettingFlag as well, so that bit does not carry over from the previous stage and
// has to be earned again in SetFlags.
constexpr uint32_t kStageStartClearedFlags = 0x1D191800;  // kept: the mask 0xE2E6E7FF
constexpr uint32_t kCameraSettingFlag = 0x00010000;
constexpr int kCameraSettingByte = 7;
constexpr int32_t kPlayMode = 7;
constexpr int32_t kStoppedLives = 3;
constexpr int32_t kRollIdleInput = 1;
constexpr int32_t kSpecialEffectBase = 31;
constexpr uint32_t kLocalSpecialModel = 0x00150014;
constexpr uint32_t kOtherSpecialModel = 0x00150026;
constexpr int32_t kEngineStartPitch = 126;
constexpr int32_t kDefaultBlockCount = 10;  // word 22 holds a count
constexpr uint32_t kCueLatchArmed = 0x80000000;

int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }

float LevelFactor(int32_t level) {
  if (level < 0 || level >= kPlayerLevels) {
    static bool logged = false;
    // The static flag limits the warning to the first bad level; the clamping below still applies
    // to later ones. Level -1 uses factor 0, and a level past the end uses the last factor.
    if (!logged) {
      VELA_LOG("player", spdlog::level::warn, "PlayerLevelFactors: level {} is outside 0..{}, clamped", level,
               kPlayerLevels - 1);
      logged = true;
    }
    level = level < 0 ? 0 : kPlayerLevels - 1;
  }
  return (*PlayerLevelFactors)[static_cast<size_t>(level)];
}

// Byte 7 of the camera settings words of the save sub-record.
uint8_t CameraSettingByte() {
  // The words are written through a guest address, so the buffer has to lie on the guest stack and
  // not in a host variable.
  GuestStackScratch scratch(16);
  camera::GetSubRecordWords(GuestPtr<uint8_t>(scratch.address()));
  return scratch.as<uint8_t>()[kCameraSettingByte];
}

void SetCounts(PlayerRecord& r) {
  std::memset(r.short_text, 0, sizeof(r.short_text));
  r.continue_count = Frames(*kContinueTime);
  r.result_mode = 0;
  r.continue_delay = Frames(*kContinueDelay);
  r.continue_choice = 0;
  r.prepared = 1;
  const int32_t lives = camera::OptionByteOneSettingForward();
  r.lives_option = lives;
  // A setting of zero or less still starts with one life, while lives_option keeps the setting as
  // read. A stopped record gets three whatever the setting: a setting of 5 gives count_a 5
  // normally and 3 when stopped.
  r.count_a = lives > 0 ? lives : 1;
  if ((r.play_state & kPlayStopped) != 0) r.count_a = kStoppedLives;
  r.recovery_scale = LevelFactor(camera::GetConfiguredLevel());
  // The level factor scales the seconds before they become frames, so a recovery time of 2 with a
  // factor of 1.5 is stored as the frames of 3 seconds.
  r.recovery_timer = Frames(*kRecoveryTime * r.recovery_scale);
  r.blink_timer = 0;
  r.window_damage = 0;
  r.window_timer = 0;
  r.node_frames[0] = 0;
  r.node_frames[1] = 0;
}

// The block's words are declared as floats, but some hold integers. Copying the big-endian bytes
// keeps the integer's bit pattern; a plain assignment would convert 10 to 10.0 and store different
// bits.
void SetBlockWord(StageParamBlock& block, int word, int32_t value) {
  const be_i32 v{value};
  std::memcpy(static_cast<void*>(&block.words[word]), &v, sizeof(v));
}

// The block's words that the stage blend leaves alone (and two it writes
// over, which then hold the stage's value).
void SetBlockDefaults(StageParamBlock& b) {
  be_f32* w = b.words;
  const float zero = *math::kZero;
  const float one = *math::kOne;
  w[kSlewRate] = tasks::ScaleByFrameRate(*kSpeedSlewRate);
  SetBlockWord(b, 22, kDefaultBlockCount);
  w[kAimDistanceWord] = *kAimDistance;
  w[kAimRangeWord] = *kAimMargin;
  w[25] = *kSteerFollow;
  w[kBodyRadius] = *kDefaultBodyRadius;
  w[kBodyHalfHeight] = *kDefaultBodyHalfHeight;
  // The contact word starts equal to the half height, but SetTypeValues replaces only the radius
  // and the half height from the sprite bounds.
  w[kContactSecond] = *kDefaultBodyHalfHeight;
  w[33] = *kContactScale;
  // When option byte seven is three the drain word becomes zero; the fill word below is scaled by
  // the same option's float instead of being switched.
  w[kGaugeDrainWord] = settings::OptionByteSevenIsThree() != 0 ? zero : float{*kGaugeDrain};
  w[kGaugeFillWord] = *kGaugeFill * settings::OptionByteSevenFloat();
  w[kBoostSpinRate] = *kSpecialClockRate;
  w[kGrowBStep] = one;
  w[46] = one;
  w[kGrowAStart] = *kSpecialSpriteStart;
  w[kGrowAStep] = *kContinueDelay;
  w[kGrowALimit] = zero;
  w[kGrowBStart] = zero;
  w[kGrowBLimit] = *kSpecialSpriteLimit;
}

void SetStageParams(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  const int32_t stage = flow::GetStageNumber();
  r.stage_numbers[1] = stage;
  r.stage_numbers[0] = stage;
  r.course_index = -1;
  r.steer_weight_x = *math::kZero;
  r.steer_weight_y = *math::kZero;
  r.scalar_c = *math::kZero;
  // The defaults go in before the blend, because the blend writes over some of these words and the
  // stage's value has to win.
  SetBlockDefaults(r.motion_params);
  const GuestPtr<StageMotionEntry> entry = StageMotionEntryFor(stage);
  // The same entry at both ends with weight one loads the stage's own values, through the routine
  // that also serves the stage change.
  BlendPlayerMotionParams(GuestPtrTo(&r.motion_params), entry, entry, *math::kOne);
  camera::BlendCameraPresets(entry->camera_preset, entry->camera_preset, *math::kOne);
}

void SetFlags(PlayerRecord& r, uint8_t camera_byte) {
  // Clearing comes first, then the visible bit is set, so a record hidden by blinking at the end
  // of the last stage starts shown.
  uint32_t flags = (r.flags & ~kStageStartClearedFlags) | kPlayerVisible;
  if (camera_byte != 0) flags |= kCameraSettingFlag;
  // The camera bit survives only when the setting byte is nonzero and the app mode is 7; a nonzero
  // byte in another mode leaves it clear.
  if (app_modes::GetAppMode() != kPlayMode) flags &= ~kCameraSettingFlag;
  r.flags = flags;
}

void ResetRoll(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.roll_target = zero;
  r.mode_b = 0;
  r.roll_amount = zero;
  // The idle input state is 1, not 0, so this field cannot be cleared along with the others.
  r.roll_input_state = kRollIdleInput;
  r.scalar_f = zero;
  r.roll_counter = 0;
  r.roll_kept_steer = zero;
  r.roll_release_frames = 0;
  r.roll_values[0] = zero;
  r.roll_values[1] = zero;
  r.roll_angle = zero;
  r.roll_point[0] = zero;
  r.roll_point[1] = zero;
  r.roll_sign = zero;
  for (be_f32& f : r.vector_f) f = zero;
}

// Has to follow SetStageParams, which would otherwise write the default body size over the one
// taken from the sprite bounds.
void SetTypeValues(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  const PlayerTypeEntry& type = GetPlayerTypeEntry(r.type);
  r.body_kind = static_cast<int32_t>(uint32_t{type.type_word});
  r.meter_max = type.energy_max;
  const float energy = static_cast<float>(int32_t{r.meter_max});
  // Target and shown value get the same number, so the meter starts with no gap between them. A
  // maximum of 1000 with an option factor of 0.5 starts both at 500, while meter_max stays 1000.
  r.meter_target = core::TruncateSaturating<int32_t>(energy * settings::OptionByteEightFloat());
  r.meter_shown = core::TruncateSaturating<int32_t>(energy * settings::OptionByteEightFloat());
  r.state = (r.play_state & kPlayOut) != 0 ? 1 : 0;
  r.model_scale = type.model_scale;
  GuestStackScratch scratch(4 * sizeof(be_f32));
  be_f32* bounds = scratch.as<be_f32>();
  for (int i = 0; i < 4; ++i) bounds[i] = *math::kZero;
  // Only a nonzero result replaces the body size; otherwise the block keeps its default radius and
  // half height. Both come from the fourth bound, the half height after scaling.
  if (scene::GetTypeSpriteRect(r.body_kind, GuestPtr<be_f32>(scratch.address())) != 0) {
    r.motion_params.words[kBodyRadius] = bounds[3];
    r.motion_params.words[kBodyHalfHeight] = bounds[3] * *kBoundsHalfHeight;
  }
}

void ResetMotion(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.forward_speed = zero;
  r.speed_factor_target = zero;
  r.top_speed_scale = *math::kOne;
  for (be_f32& f : r.spin_values) f = zero;
  r.pitch_display = zero;
  for (int i = 0; i < 3; ++i) r.aim_angles[i] = r.rotation[i];
  r.held_steer_y = zero;
  r.held_steer_x = zero;
  r.steer_idle = zero;
  r.fade_level = zero;
  for (int i = 0; i < 3; ++i) {
    r.velocity_copy[i] = r.body_offset[i];
    r.previous_position[i] = r.position[i];
    r.display_position[i] = r.position[i];
    r.display_origin[i] = r.position[i];
    r.display_rotation[i] = r.rotation[i];
  }
  r.boost_frames = 0;
}

void ResetSpecialSprite(PlayerRecord& r) {
  // Both start sizes come from the parameter block, so SetBlockDefaults must have run by now.
  r.grow_a = r.motion_params.words[kGrowAStart];
  r.grow_b = r.motion_params.words[kGrowBStart];
  r.effect_base = kSpecialEffectBase;
  r.special_model = (r.flags & kPlayerLocal) != 0 ? kLocalSpecialModel : kOtherSpecialModel;
  r.special_values[0] = *math::kOne;
  r.effect_size = *math::kOne;
  r.special_values[2] = 0.0f;
}

void ResetSounds(PlayerRecord& r) {
  // A record that is out keeps its speed factor, warning cue and these three sound handles;
  // everything after this block is reset for it too.
  if ((r.play_state & kPlayOut) == 0) {
    r.speed_factor = *math::kZero;
    r.engine_sound = 0u;
    r.warning_sound = 0u;
    r.special_sound = 0u;
    r.warning_cue = -1;
  }
  r.engine_level = *math::kOne;
  r.countdown = 0;
  r.beep_sound = 0u;
  r.beep_level = 0;
  // Only the top bit is cleared; the other bits of the latch keep their values.
  r.cue_latch = r.cue_latch & ~kCueLatchArmed;
  r.knock_sound = 0u;
  r.engine_pitch = kEngineStartPitch;
  r.course_index = -1;
  // The timer is a float field but starts at a whole number of frames, since one second is
  // converted to an integer count first.
  r.aura_timer = static_cast<float>(Frames(*math::kOne));
  for (be_i32& w : r.setup_words) w = 0;
}

}  // namespace

void PreparePlayerRecordForStage(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  // Read before any reset and handed to SetFlags, which decides together with the app mode whether
  // the setting counts.
  const uint8_t camera_byte = CameraSettingByte();
  SetCounts(r);
  SetStageParams(record);
  SetFlags(r, camera_byte);
  ResetRoll(r);
  SetTypeValues(record);
  ResetMotion(r);
  ResetSpecialSprite(r);
  ResetSounds(r);
}

}  // namespace korvend::player
