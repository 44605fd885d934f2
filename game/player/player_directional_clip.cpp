/*
 * Adds a hit reaction to the displayed body by playing an animation whose offset and turn are laid
 * over the record's position and rotation. clip_phase drives it: a start request picks and binds a
 * clip, running advances it once per call, and the last frame returns it to idle. The animation
 * state lives in the record's motion_clip, so it survives between calls.
 */
#include "game/player/player_directional_clip.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/sprite_anim.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_hits.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::player {
namespace {

constexpr int32_t kKnockedDownState = 4;
constexpr int32_t kModelHitClip = 228;

uint32_t ClipHandle(PlayerRecord& r) { return GuestPtrTo(&r.motion_clip).address(); }

// The clip for the hit's direction relative to the facing. An angle that
// is not a number (or rounds onto the table's end) takes sector 0.
int32_t DirectionalClip(const PlayerRecord& r) {
  float a = math::WrapAngle(r.hit_angle - r.rotation[2]);
  a = math::WrapAngle(static_cast<float>(double{*kClipAngleBase} - static_cast<double>(a)));
  // Brings the angle into the range from zero to a full turn for indexing. A tiny negative angle
  // can round up to the full turn itself, which the range test below catches.
  if (a < *math::kZero) a = static_cast<float>(static_cast<double>(a) + double{*kFullTurn});
  const double scaled = static_cast<double>(a) * double{*kClipSectorScale};
  int32_t sector = 0;
  // A value that is not a number fails both comparisons and never reaches the integer cast. In
  // range, the cast truncates, so 2.7 selects sector 2.
  if (scaled >= 0.0 && scaled < static_cast<double>(kClipSectorCount)) {
    sector = static_cast<int32_t>(scaled);
  } else {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("player", spdlog::level::warn, "UpdatePlayerDirectionalClip: hit angle {} gives sector {}; sector 0 taken",
               float{r.hit_angle}, scaled);
    }
  }
  const uint32_t slot = (*kClipSectorTable)[static_cast<size_t>(sector)];
  return static_cast<int32_t>(uint32_t{(*kClipIdTable)[slot < kClipSlotCount ? slot : 0u]});
}

struct ClipScratch {
  be_f32 offset[3];
  be_f32 turn[3];
  be_f32 turned[3];
};

void RunClip(RecordPtr record) {
  PlayerRecord& r = *record;
  GuestStackScratch scratch(sizeof(ClipScratch));
  ClipScratch& s = *scratch.as<ClipScratch>();
  for (int i = 0; i < 3; ++i) s.offset[i] = s.turn[i] = s.turned[i] = *math::kZero;
  const uint32_t clip = ClipHandle(r);
  models::AdvanceSpriteAnim(clip, r.clip_rate);
  models::ApplySpriteAnimFrame(clip, GuestPtrTo(s.offset).address(), GuestPtrTo(s.turn).address());
  math::MatrixPushIdentity();
  // The clip's offset is relative to the facing, so it is rotated by the record's Z angle before
  // use.
  math::MatrixRotateZ(r.rotation[2]);
  math::MatrixTransformVector(GuestPtrTo(s.turned), GuestPtrTo(s.offset));
  math::MatrixPop();
  // Gets pointers to the position and the turned offset, so the display position is worked out
  // afterwards and includes any change made to them.
  ResolvePlayerCollision(record, GuestPtrTo(r.position), GuestPtrTo(s.turned), GuestPtr<be_f32>(), *math::kOne);
  for (int i = 0; i < 3; ++i) {
    r.display_position[i] = r.position[i] + s.turned[i];
    r.display_rotation[i] = r.rotation[i] + s.turn[i];
  }
  // Checked after the display fields are written, so the last frame is still shown.
  if ((models::IsSpriteAnimAtLastFrame(clip) & 0xFFu) != 0u) r.clip_phase = kClipIdle;
}

}  // namespace

void UpdatePlayerDirectionalClip(RecordPtr record) {
  PlayerRecord& r = *record;
  // Comes before the switch, so a start requested in this state is dropped without binding a clip.
  if (r.state == kKnockedDownState) r.clip_phase = kClipIdle;
  switch (r.clip_phase) {
    case kClipStart: {
      const int32_t id = r.hit_mode == kHitModeModel ? kModelHitClip : DirectionalClip(r);
      // A clip the animation file lacks binds nothing: the phase ends at once.
      if (models::BindSpriteAnim(ClipHandle(r), id) == 0u) {
        r.clip_phase = kClipIdle;
        return;
      }
      // Set before RunClip, which may put the phase back to idle at once for a clip of one frame.
      r.clip_phase = kClipRunning;
      RunClip(record);
      return;
    }
    case kClipRunning:
      RunClip(record);
      return;
    case kClipStop:
      r.clip_phase = kClipIdle;
      return;
    default:
      return;
  }
}

}  // namespace korvend::player
