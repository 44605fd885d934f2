/*
 * Runs one player through one update pass. The time is either set by a start or advanced from the
 * base time, then adjusted by the marks, and the rig is solved at the result. Start commands
 * follow the solve and come before the events, because they set the position the events are read
 * from. ApplyMarks saves the time as the base from which the next step advances.
 */
#include "game/figures/rig_players/rig_anim_step.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/pose/pose_nodes.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/pose/pose_solver.h"
#include "game/figures/rig_players/rig_anim_commands.h"
#include "game/figures/rig_players/rig_anim_player.h"
#include "game/math/fma_clones.h"
#include "game/tasks/game_clock.h"

#include <cmath>

namespace korvend::figures {
namespace {

// The product of speed and clock rate is rounded before the fused step.
KORVEND_FMA_CLONES float AdvancedTime(float base_time, float speed, float clock_rate, float rate) {
  // For example, base time 10, speed 2, clock rate 1 and rate 0.5 give 11.
  return std::fma(speed * clock_rate, rate, base_time);
}

void AdvanceTime(RigAnimPlayer& player) {
  SetRigAnimTime(player, AdvancedTime(player.base_time, player.speed, tasks::GetGameClockRate(), player.rate));
  if ((player.solver_flags & kPoseFlagBlend) != 0u) {
    // The absolute value makes the blend grow for a negative rate too. A factor exactly equal to
    // the unit keeps blending; only a larger one ends it and resets the factor.
    player.blend_factor = player.blend_factor + std::fabs(player.rate / player.blend_length);
    if (player.blend_factor > RigFloatUnit->get()) {
      player.solver_flags = player.solver_flags & ~kPoseFlagBlend;
      player.blend_factor = RigFloatFloor->get();
    }
  }
  // A wrap counts as a new start, which makes StepRigAnimPlayer apply the start commands again; a
  // step without one clears the flag.
  const bool wrapped = (player.flags & kRigPlayerWrapped) != 0u;
  player.flags = wrapped ? player.flags | kRigPlayerAnimStarted : player.flags & ~kRigPlayerAnimStarted;
}

// A mark is set when it is at or above the floor.
bool IsSet(float mark) { return mark >= RigFloatFloor->get(); }

void ApplyMarks(RigAnimPlayer& player) {
  // The marks feed one another, so the order stop, end, start must stay. With length 30 and time
  // 25, a stop mark of 20 becomes the end mark, sets the end time to 20 and pulls the time to 20;
  // a start mark of 35 is then cut to 20 as well.
  if ((player.flags & kRigPlayerStopPending) != 0u && IsSet(player.stop_mark)) {
    player.end_mark = player.stop_mark.get();
    player.flags = player.flags & ~kRigPlayerStopPending;
  }
  if (IsSet(player.end_mark)) {
    if (player.length < player.end_mark) player.end_mark = player.length.get();
    player.end_time = player.end_mark.get();
    if (player.end_time < player.time) player.time = player.end_time.get();
  }
  if (IsSet(player.start_mark)) {
    if (player.start_mark > player.end_time) player.start_mark = player.end_time.get();
    player.time = player.start_mark.get();
  }
  player.base_time = player.time.get();
  // Unsetting both makes a mark act in one step only, while the end time it set remains.
  player.start_mark = RigFloatUnset->get();
  player.end_mark = RigFloatUnset->get();
}

void SolvePlayerRig(RigAnimPlayer& player) {
  const auto selector = static_cast<uint32_t>(player.skeleton_selector.get());
  // Each selector takes two neighbouring entries: 0 uses entries 0 and 1, and 1 uses 1 and 2. The
  // table must therefore reach one past the highest selector.
  const be_u32* nodes = kRigSolverNodeTable->data();
  SetPoseSolverState(player.solver_flags, player.blend_factor, player.yaw_offset, nodes[selector],
                     nodes[selector + 1]);
  // The solver's slots are numbered, not kept per player, so store, solve and read back must run
  // together without another player's solve in between.
  for (uint32_t k = 0; k < kPoseTargetSlotCount; ++k) {
    StorePoseTargetSlot(k, GuestPtr<be_u32>(GuestPtrTo(&player.slots[k]).address()));
  }
  SolvePoseTree(player.rig, player.time);
  for (uint32_t k = 0; k < kPoseTargetSlotCount; ++k) {
    LoadPoseTargetSlot(k, GuestPtr<be_u32>(GuestPtrTo(&player.slots[k]).address()));
    // The next solve gets mode 0 for this slot unless something sets it again.
    player.slots[k].mode = 0;
  }
}

}  // namespace

void StepRigAnimPlayer(RigAnimPlayer& player) {
  // A request takes precedence over the time advance, so a newly started animation is first solved
  // at its starting time, before any advance.
  if ((player.flags & kRigPlayerAnimRequested) != 0u) {
    StartRigAnimPlayer(player);
  } else if ((player.flags & kRigPlayerTimed) == 0u) {
    return;
  } else {
    AdvanceTime(player);
  }
  ApplyMarks(player);
  SolvePlayerRig(player);
  // Applying the commands rewinds the event position, so after a wrap the early events can run
  // again in this same step.
  if ((player.flags & kRigPlayerAnimStarted) != 0u) ApplyRigAnimCommands(player);
  RunRigAnimEvents(player);
  // Cleared only after the solve has used them.
  player.solver_flags = player.solver_flags & ~kRigPlayerStepSolverFlags;
  player.flags = player.flags | kRigPlayerPoseReady;
}

}  // namespace korvend::figures
