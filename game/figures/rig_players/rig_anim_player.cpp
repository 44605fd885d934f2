/*
 * Binds a requested animation to a player's rig and keeps the player's time within its range.
 * StartRigAnimPlayer picks the animation, replaces the rig if the selector asks for it, binds, and
 * only then copies the frame range from the rig. SetRigAnimTime stores a new time and passes it to
 * the wrapping or clamping helper, which reports through the player's flags.
 */
#include "game/figures/rig_players/rig_anim_player.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

// Gives 0 both without a file and for an empty one, so a count above 0 also tells the caller that
// the file's address may be used.
int32_t AnimationCount() {
  const uint32_t file = RigShared().anim_file;
  return file != 0u ? GuestRecord<RigFileHeader>(file)->count.get() : 0;
}

// Binds animation `index` of the loaded file to the player's rig.
void BindAnimation(RigAnimPlayer& player, uint32_t index) {
  if (!player.rig) {
    VELA_LOG("figures", spdlog::level::err, "animation player {} has no rig; animation {} is not bound",
             player.index.get(), index);
    return;
  }
  // Needs a loaded file and an index below its count; StartRigAnimPlayer ensures both before
  // calling.
  const uint32_t table = GuestRecord<RigFileHeader>(RigShared().anim_file)->table;
  UpdatePoseRig(player.rig, GuestPtr<PoseAnimation>(GuestRecord<be_u32>(table)[index]));
}

void WrapStuck(RigAnimPlayer& player) {
  player.time = RigFloatFloor->get();
  player.flags = player.flags | kRigPlayerEndReached | kRigPlayerWrapped;
  // The flag silences repeats of the log only; the time and the other flags are set on each call.
  if ((player.flags & kRigPlayerLoopEndLogged) != 0u) return;
  player.flags = player.flags | kRigPlayerLoopEndLogged;
  VELA_LOG("figures", spdlog::level::warn,
           "animation player {}: a loop of end time {} cannot wrap the time; it stays on the floor",
           player.index.get(), player.end_time.get());
}

// Each wrap moves the time by the end time and is stored as a float; a wrap
// that no longer moves it (an end time at or below the floor, an infinite
// or far-off time) would never end.
void WrapTime(RigAnimPlayer& player) {
  const float end = player.end_time, floor = RigFloatFloor->get();
  float time = player.time;
  while (time > end) {
    const float next = time - end;
    // Written as a negated comparison so that an unordered result also stops the loop. With an end
    // time of 30, 65 becomes 35 and then 5, while exactly 30 is left alone; with an end time of 0
    // the time does not move and counts as stuck.
    if (!(next < time)) return WrapStuck(player);
    time = next;
    player.time = time;
    player.flags = player.flags | kRigPlayerEndReached | kRigPlayerWrapped;
  }
  while (time < floor) {
    const float next = time + end;
    if (!(next > time)) return WrapStuck(player);
    time = next;
    player.time = time;
    player.flags = player.flags | kRigPlayerEndReached | kRigPlayerWrapped;
  }
}

void ClampTime(RigAnimPlayer& player) {
  const float end = player.end_time, floor = RigFloatFloor->get();
  if (player.time > end) {
    player.time = end;
    player.flags = player.flags | kRigPlayerEndReached;
  }
  // Tested after the end, so the floor wins if the end time lies below it.
  if (player.time < floor) {
    player.time = floor;
    player.flags = player.flags | kRigPlayerEndReached;
  }
}

}  // namespace

void StartRigAnimPlayer(RigAnimPlayer& player) {
  player.previous_anim = player.current_anim.get();
  uint32_t index = player.requested_anim & kRigAnimIndexMask;
  const int32_t count = AnimationCount();
  // In a file of 10 animations, a request for 12 becomes 9. Without animations the index is kept
  // as asked, though nothing is bound.
  if (count > 0 && index >= static_cast<uint32_t>(count - 1)) index = static_cast<uint32_t>(count - 1);
  player.current_anim = index;
  // The rig is replaced before the bind, so the animation goes to the new one. Clearing the
  // selector keeps the next start from rebuilding it again.
  if (player.skeleton_selector != 0) {
    DestroyPoseRig(player.rig);
    player.skeleton_selector = 0;
    player.rig = GuestPtr<PoseRig>(CreateRigPlayerRig());
    player.solver_flags = 1;
  }
  if (count <= 0) {
    VELA_LOG("figures", spdlog::level::err, "animation player {}: the animation file holds no animation; {} is not bound",
             player.index.get(), index);
  } else {
    BindAnimation(player, index);
  }
  player.flags = (player.flags & ~kRigPlayerStartCleared) | kRigPlayerStartSet;
  // Read after the bind, which can change the rig's range. Frames 10 to 40 give time 10, end time
  // 40 and length 30; without a rig all are 0.
  const int32_t first = player.rig ? static_cast<int32_t>(player.rig->first_frame.get()) : 0;
  const int32_t end = player.rig ? static_cast<int32_t>(player.rig->end_frame.get()) : 0;
  player.base_time = static_cast<float>(first);
  player.time = static_cast<float>(first);
  player.frame_count = static_cast<float>(end);
  player.end_time = static_cast<float>(end);
  player.length = static_cast<float>(end - first);
  player.stop_mark = RigFloatUnset->get();
}

void SetRigAnimTime(RigAnimPlayer& player, float t) {
  if ((player.flags & kRigPlayerTimed) == 0u) return;
  // Cleared first, so that afterwards the two flags describe this call alone.
  player.flags = player.flags & ~(kRigPlayerEndReached | kRigPlayerWrapped);
  player.time = t;
  if ((player.flags & kRigPlayerLoop) != 0u) {
    WrapTime(player);
  } else {
    ClampTime(player);
  }
}

}  // namespace korvend::figures
