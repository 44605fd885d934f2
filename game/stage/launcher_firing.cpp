/*
 * Decides when a launcher fires and builds the shot actor. A handler gets the launcher's guest
 * address, sets fire_flag from input, then clears it or leaves it unset on cooldown or when the
 * launcher cannot fire. Targeted fire goes through FireLauncherShot, which handles targets, scores
 * and stock; held fire calls SpawnLauncherShot itself. A zero from the spawn means the shot was
 * refused, and a unit of stock taken for it is returned.
 */
#include "game/stage/launcher_firing.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_records.h"
#include "game/actors/actor_spawn.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/nodes/pending_targets.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_types.h"
#include "game/score/player_scores.h"
#include "game/score/record_counts.h"
#include "game/settings/option_predicates.h"
#include "game/stage/image_constants_launchers.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::stage {
namespace {

constexpr int32_t kOverlayFirstSet[4] = {0x5500320E, 0x5500320F, 0x55003210, 0x55003211};
constexpr int32_t kOverlaySecondSet[4] = {0x55003334, 0x55003335, 0x55003336, 0x55003337};
constexpr int32_t kOverlayDelayMin = 10;
constexpr int32_t kOverlayDelaySpread = 5;
constexpr int32_t kRefillTimerFrames = 24;
constexpr int32_t kFreshStageTable = -1;
constexpr int32_t kUnaimedStage = 19;
constexpr int32_t kModeBFlagValue = 2;

constexpr uint32_t kOptionAimed = 0x8;
constexpr uint32_t kOptionHoming = 0x4;
constexpr uint32_t kOptionOwner0 = 0x1;
constexpr uint32_t kOptionOwner1 = 0x2;

constexpr int32_t kAimedShotType = 2;
constexpr int32_t kHomingShotType = 4;
constexpr int32_t kMarkedShotType = 5;

// The address is not tested, so callers must pass a valid launcher.
SlotLauncher& At(uint32_t launcher) { return *GuestRecord<SlotLauncher>(launcher); }

// Follows the address kept in the stock, so the stock must have its kind's entries set before it
// fires.
const LauncherKindParamsEntry& Params(const LauncherStock& stock) {
  return *GuestRecord<LauncherKindParamsEntry>(stock.kind_params);
}
int32_t FireSound(const LauncherStock& stock) {
  return GuestRecord<LauncherKindSoundsEntry>(stock.kind_sounds)->fire_sound;
}

bool FreePlay() {
  return player::PlayerTestTopFlag() != 0 && player::PlayerGetStatusFlag() == 0 && settings::OptionByteThreeIsTwo() == 0;
}

// The callers pass shot intervals in seconds: 0.17 at sixty frames a second is 10.2, which becomes
// a cooldown of 10.
float WholeFrames(float frames) { return static_cast<float>(tasks::ScaleByFrameFactorToInt(frames)); }

void PlayIfAny(int32_t sound) {
  if (sound >= 0) audio::PlaySound(static_cast<uint32_t>(sound));
}

// Does nothing unless the loop is playing, so the release sound is heard once per hold however
// often this is called.
void StopLoop(SlotLauncher& launcher, int32_t fire) {
  if (fire < 0 || launcher.fire_loop_sound == 0) return;
  audio::StopSoundById(static_cast<uint32_t>(fire));
  audio::PlaySound(kFireReleaseSound);
  launcher.fire_loop_sound = 0;
}

// The timer counts calls, not frames, and it is called for shots with a pending target. From 12,
// eleven calls only count down; the twelfth reaches 0, starts an effect and sets a new delay of at
// least 10.
void StartOverlayEffect(SlotLauncher& launcher) {
  launcher.overlay_timer = launcher.overlay_timer - 1;
  if (launcher.overlay_timer >= 1) return;
  const int32_t* ids = math::RandomIntRange(0, 1) == 1 ? kOverlaySecondSet : kOverlayFirstSet;
  camera::StartOverlayEffectRandomC(ids[0], ids[1], ids[2], ids[3]);
  launcher.overlay_timer = math::RandomIntRange(0, kOverlayDelaySpread) + kOverlayDelayMin;
}

// The offset vector (words 1..3 of an offset record) into out; zero when the
// player type has no record.
void LaunchOffset(SlotLauncher& launcher, LauncherStock& stock, be_f32* out) {
  out[0] = out[1] = out[2] = *math::kZero;
  const uint32_t type_record = scene::GetInstanceTypeWord(static_cast<int32_t>(player::PlayerGetTypeTableWord()));
  if (type_record == 0u) return;
  const be_u32* words = GuestRecord<be_u32>(type_record);
  uint32_t record = 0;
  if (launcher.launcher_index == 0) {
    record = words[0];
  } else {
    record = words[1];
    // The second launcher has two emit points in a row. A toggle of -1 uses the first and any
    // other value the second, and the sign change below makes 1 and -1 alternate. A toggle of 0
    // would stay at 0 and keep to the second point.
    if (record != 0u && stock.side_toggle != -1) record += sizeof(scene::TypeEmitPoint);
    stock.side_toggle = -stock.side_toggle;
  }
  if (record == 0u) return;
  const scene::TypeEmitPoint& point = *GuestRecord<scene::TypeEmitPoint>(record);
  for (int i = 0; i < 3; ++i) out[i] = point.offset[i];
}

// Rotations do not commute, so the order Y, X, Z matters. Launch point and homing direction both
// use this function and so turn the same way.
void RotateByAngles(const be_f32* angles) {
  math::MatrixRotateY(angles[1]);
  math::MatrixRotateX(angles[0]);
  math::MatrixRotateZ(angles[2]);
}

// Scratch vectors of one spawn: position, angles, offset, launch point,
// forward, aim point, player position.
struct SpawnVectors {
  be_f32 position[3];
  be_f32 angles[3];
  be_f32 offset[3];
  be_f32 launch[3];
  be_f32 forward[3];
  be_f32 aim[3];
  be_f32 player[3];
};

template <size_t N>
GuestPtr<be_f32> Ptr(be_f32 (&v)[N]) {
  return GuestPtrTo(&v[0]);
}

uint32_t ShotFlags(const SlotLauncher& launcher) {
  uint32_t flags = kShotBaseFlags;
  if (player::PlayerGetStatusFlag() != 0) flags |= kShotStatusFlag;
  if (launcher.multi_fire != 0) flags |= kShotMultiFireFlag;
  // The three null pointers ask for no vectors; only the return value is used.
  if (player::PlayerGetTripleB(GuestPtr<be_f32>(), GuestPtr<be_f32>(), GuestPtr<be_f32>()) == kModeBFlagValue) {
    flags |= kShotModeBFlag;
  }
  if (flow::IsGameFlag23() != 0) flags |= kShotGameFlag23;
  return flags;
}

// Without a target, stage 19 gets the homing type whatever its table flag says; elsewhere the flag
// decides. With a target, the marked state of its node decides, and the score board is updated
// first when the status flag is set.
int32_t HomingShotType(const SlotLauncher& launcher, uint32_t flags) {
  const int32_t target = launcher.last_target_id;
  if (target == -1) {
    if (flow::GetStageNumber() == kUnaimedStage) return kHomingShotType;
    return flow::GetStageTableFlag(kFreshStageTable) != 0 ? kMarkedShotType : kHomingShotType;
  }
  if ((flags & kShotStatusFlag) != 0u) score::UpdateScoreBoardEntry(launcher.owner_id, 0);
  return nodes::IsTargetNodeMarked(target) != 0 ? kMarkedShotType : kHomingShotType;
}

// Gives a shot the pool refused back to the count (when it used one).
void GiveBack(LauncherStock& stock, bool consumed) {
  if (consumed) stock.count = stock.count + 1;
}

}  // namespace

void NormalizeVector3(GuestPtr<be_f32> out, GuestPtr<be_f32> in) {
  // All three inputs are read before anything is written, so out and in may be the same vector, as
  // they are in the calls below.
  const float x = in[0], y = in[1], z = in[2];
  const float length_sq = x * x + y * y + z * z;
  const auto& bias = *kNormalizeBias;
  // Written as a negated comparison so that NaN also ends here. A zero, NaN or overflowing length
  // gives just the bias instead of a division that spreads bad values.
  if (!(length_sq > 0.0f) || !std::isfinite(length_sq)) {
    for (int i = 0; i < 3; ++i) out[i] = bias[static_cast<size_t>(i)];
    return;
  }
  // For (3, 0, 4) the squared length is 25 and the scale 0.2, which gives (0.6, 0, 0.8) plus the
  // bias.
  const float scale = 1.0f / std::sqrt(length_sq);
  out[0] = x * scale + bias[0];
  out[1] = y * scale + bias[1];
  out[2] = z * scale + bias[2];
}

// Fills a spawn record from the player's pose, the launcher and the kind's params, then hands it
// to the actor pool. Takes nothing from the stock count itself; callers do that and undo it when
// this returns 0. For the second launcher it can flip the emit side.
uint32_t SpawnLauncherShot(SlotLauncher& launcher, LauncherStock& stock) {
  GuestStackScratch record_scratch(sizeof(actors::ActorSpawnRecord));
  // The record and the vectors sit in guest stack memory because the calls below take guest
  // addresses.
  GuestStackScratch vector_scratch(sizeof(SpawnVectors));
  actors::InitActorNode(record_scratch.address());
  actors::ActorSpawnRecord& shot = *record_scratch.as<actors::ActorSpawnRecord>();
  SpawnVectors& v = *vector_scratch.as<SpawnVectors>();
  const float zero = math::kZero.value();
  for (be_f32* vec : {v.offset, v.launch, v.aim, v.player}) vec[0] = vec[1] = vec[2] = zero;
  v.forward[0] = v.forward[1] = zero;
  v.forward[2] = kShotForward.value();

  player::PlayerGetPositionOf(launcher.owner_id, Ptr(v.position));
  player::PlayerGetVectorBOf(launcher.owner_id, Ptr(v.angles));
  LaunchOffset(launcher, stock, v.offset);

  // Moves to the player, turns, then adds the offset, so the emit point turns with the player. The
  // result must be read before the pop, which restores the caller's matrix.
  math::MatrixPush();
  math::MatrixTranslateVec(Ptr(v.position));
  RotateByAngles(v.angles);
  math::MatrixTranslateVec(Ptr(v.offset));
  math::MatrixGetTranslation(Ptr(v.launch));
  math::MatrixPop();

  // Must be set before the homing branch, which passes these flags on to HomingShotType.
  shot.spawn_flags = ShotFlags(launcher);
  shot.player_index = launcher.owner_id;
  int32_t actor_kind = Params(stock).actor_kind;
  uint32_t options = 0;
  be_f32* direction = shot.spawn_direction;
  if (actor_kind == 0) {
    // The branch is already chosen, so a shot changed to kind 1 is still aimed at the aim point.
    if (flow::GetStageTableFlag(kFreshStageTable) != 0) actor_kind = 1;
    options |= kOptionAimed;
    player::PlayerGetAimPoint(Ptr(v.aim));
    player::PlayerGetPosition(Ptr(v.player));
    direction[0] = v.aim[0] - v.player[0];
    direction[1] = v.aim[1] - v.player[1];
    direction[2] = v.aim[2];
    NormalizeVector3(GuestPtrTo(&direction[0]), GuestPtrTo(&direction[0]));
    shot.requested_attach_mode = kAimedShotType;
    launcher.auto_refill_timer = -1;
  } else if (actor_kind == 2) {
    options |= kOptionHoming;
    // Only rotations are applied, so forward (0, 0, 1) turns into a direction without picking up
    // the player's position.
    math::MatrixPush();
    RotateByAngles(v.angles);
    math::MatrixTransformVector(GuestPtrTo(&direction[0]), Ptr(v.forward));
    math::MatrixPop();
    NormalizeVector3(GuestPtrTo(&direction[0]), GuestPtrTo(&direction[0]));
    if (FreePlay()) launcher.auto_refill_timer = kRefillTimerFrames;
    shot.requested_attach_mode = HomingShotType(launcher, shot.spawn_flags);
  } else {
    // Other kinds fly along the unrotated forward vector and keep the attach mode that
    // InitActorNode left.
    for (int i = 0; i < 3; ++i) direction[i] = v.forward[i];
  }
  shot.kind_index = actor_kind;
  // Joins the option with one owner bit: a homing shot from an owner other than 0 gets 0x4 | 0x2 =
  // 0x6.
  shot.kind_mask = options | (launcher.owner_id == 0 ? kOptionOwner0 : kOptionOwner1);
  for (int i = 0; i < 3; ++i) shot.spawn_position[i] = v.launch[i];
  // This field carries the target id, -1 when there is none; the firing player is in player_index.
  shot.owner_id = launcher.last_target_id;
  shot.aim_weight = math::kOne.value();
  shot.kind_values[1] = Params(stock).shot_param;
  return actors::SpawnActor(record_scratch.address());
}

uint32_t FireLauncherShot(SlotLauncher& launcher) {
  if (launcher.fire_flag == 0) return 0;
  LauncherStock& stock = launcher.stock;
  launcher.cooldown = WholeFrames(Params(stock).shot_interval);
  const int32_t target = nodes::NextPendingTarget();
  // Stored before the spawn, which reads it for the shot type and the record.
  launcher.last_target_id = target;
  if (target == -1) {
    score::CountUntargetedShot(launcher.owner_id);
  } else {
    nodes::AdjustTask7NodeCounter(target, 1);
  }
  // A shot is free with the status flag set, in multi-fire, with option three at two, or at the
  // free cap. The answer is kept so that a refused shot returns exactly what was taken: 8 drops to
  // 7 and goes back to 8.
  const bool consumed = player::PlayerGetStatusFlag() == 0 && launcher.multi_fire == 0 &&
                        settings::OptionByteThreeIsTwo() == 0 && Params(stock).cap != kFreeStockCap;
  if (consumed) stock.count = stock.count - 1;
  const uint32_t node = SpawnLauncherShot(launcher, stock);
  if (node == 0u) {
    GiveBack(stock, consumed);
    if (target != -1) nodes::AdjustTask7NodeCounter(target, 0);
  }
  // Shots of a multi-fire volley are silent here; the targeted handler plays one sound for the
  // whole volley.
  if (launcher.multi_fire == 0) PlayIfAny(FireSound(stock));
  return node != 0u ? 1u : 0u;
}

void TargetedFireHandler(uint32_t address) {
  SlotLauncher& launcher = At(address);
  LauncherStock& stock = launcher.stock;
  launcher.fire_flag = 0;
  bool triggered = TestLauncherInput(launcher.owner_id, 3, launcher.input_flags) != 0;
  // With option four at one, a pending target fires the launcher without input, provided there is
  // stock or the status flag is set.
  if (!triggered && settings::OptionByteFourIsOne() != 0 && nodes::NextPendingTarget() > 0 &&
      (stock.count >= 1 || player::PlayerGetStatusFlag() != 0)) {
    triggered = true;
  }
  if (triggered) {
    if (player::PlayerTestTopFlag() != 0 && player::PlayerGetStatusFlag() == 0 && stock.count <= 0) {
      audio::PlaySound(kEmptyLauncherSound);
    }
    // Set even when the stock is empty; the cooldown and CanLauncherFire tests below have the last
    // word.
    launcher.fire_flag = 1;
  }
  if (launcher.cooldown > *math::kZero) launcher.fire_flag = 0;
  if (CanLauncherFire(launcher) == 0) launcher.fire_flag = 0;
  if (launcher.fire_flag != 0) {
    // The overlay and the unlock counter advance once per handler call, before the volley loop,
    // and not once per shot.
    if (nodes::NextPendingTarget() != -1) StartOverlayEffect(launcher);
    ui::AddUnlockCounter3();
  }
  if (launcher.multi_fire == 0) {
    FireLauncherShot(launcher);
    return;
  }
  int32_t shots = 0;
  // Fires the whole volley in one call. The cooldown is not tested here, so the interval each shot
  // sets does not hold back the next one.
  while (nodes::NextPendingTarget() >= 0) {
    if (CanLauncherFire(launcher) == 0) {
      nodes::DropPendingLocks();
      break;
    }
    // The cooldown or missing input may have cleared the flag above, and FireLauncherShot does
    // nothing without it.
    launcher.fire_flag = 1;
    // A refused shot leaves its target pending: stop rather than retry it.
    if (FireLauncherShot(launcher) == 0u) break;
    ++shots;
  }
  if (shots >= 2) audio::PlaySound(kMultiShotSound);
  if (shots == 1) audio::PlaySound(kSingleMultiShotSound);
}

void HeldFireHandler(uint32_t address) {
  SlotLauncher& launcher = At(address);
  LauncherStock& stock = launcher.stock;
  launcher.fire_flag = 0;
  const int32_t fire = FireSound(stock);
  // Either of the two inputs keeps the launcher firing.
  const bool held = TestLauncherInput(launcher.owner_id, 1, launcher.input_flags) != 0 ||
                    TestLauncherInput(launcher.owner_id, 2, launcher.input_flags) != 0;
  if (!held) {
    StopLoop(launcher, fire);
    return;
  }
  if (launcher.cooldown <= *math::kZero) launcher.fire_flag = 1;
  if (CanLauncherFire(launcher) == 0) {
    launcher.fire_flag = 0;
    // Ends the loop while the input is still held, so it does not play on when the launcher cannot
    // fire.
    StopLoop(launcher, fire);
  }
  // Waiting for the cooldown also returns here, but with the loop sound left running between
  // shots.
  if (launcher.fire_flag == 0) return;
  if (fire >= 0 && launcher.fire_loop_sound == 0) {
    audio::PlaySound(static_cast<uint32_t>(fire));
    launcher.fire_loop_sound = 1;
  }
  launcher.cooldown = WholeFrames(Params(stock).shot_interval);
  // Kind 1, which uses this handler, has the free cap, so its count never changes here. Any other
  // cap would pay one unit per shot and get it back if the spawn is refused.
  const bool consumed = Params(stock).cap != kFreeStockCap;
  if (consumed) stock.count = stock.count - 1;
  if (SpawnLauncherShot(launcher, stock) == 0u) GiveBack(stock, consumed);
}

}  // namespace korvend::stage
