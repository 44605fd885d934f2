/*
 * Puts outside settings into a pose entry and its two players, and reads composed results back
 * out. Setters change fields and flags that a later ComposeRigPose acts on. The getters hand out
 * addresses inside the entry or copies of its vectors, so they show the last composition. An entry
 * index leads to its players through player_a and player_b, which AllocRigPoseEntry fills, so the
 * entry must be allocated first.
 */
#include "game/figures/rig_players/rig_pose_access.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/math/matrix_stack.h"

namespace korvend::figures {
namespace {

template <typename Set>
void ForBothPlayers(int32_t entry, Set set) {
  const RigPoseEntry& e = RigPoseEntryAt(entry);
  set(RigAnimPlayerAt(e.player_a));
  set(RigAnimPlayerAt(e.player_b));
}

void RequestAnimation(RigAnimPlayer& player, uint32_t animation) {
  // The test is against the running animation, so asking for it again on every frame neither
  // restarts it nor resets its speed.
  if (player.current_anim == animation) return;
  player.requested_anim = animation;
  player.flags = (player.flags & ~(kRigPlayerLoop | kRigPlayerEndReached)) | kRigPlayerAnimRequested;
  player.speed = RigFloatUnit->get();
}

// The returned address points at the entry's live vector, which the next composition overwrites;
// only the copy in `out` keeps its values.
uint32_t CopyVector(const be_f32* vector, GuestPtr<be_f32> out) {
  if (out) {
    for (uint32_t i = 0; i < 3; ++i) out[i] = vector[i].get();
  }
  return GuestPtrTo(vector).address();
}

}  // namespace

void SetRigPoseSpeed(int32_t entry, float speed) {
  ForBothPlayers(entry, [=](RigAnimPlayer& p) { p.speed = speed; });
}

void SetRigPoseAnimStart(int32_t entry, float time) {
  ForBothPlayers(entry, [=](RigAnimPlayer& p) { p.start_mark = time; });
}

void SetRigPoseAnimEnd(int32_t entry, float time) {
  ForBothPlayers(entry, [=](RigAnimPlayer& p) { p.end_mark = time; });
}

uint32_t SetRigPoseRootMotion(int32_t entry, uint32_t on) {
  RigPoseEntry& e = RigPoseEntryAt(entry);
  e.flags = on != 0u ? e.flags | kRigPoseRootMotion : e.flags & ~kRigPoseRootMotion;
  return on != 0u ? kRigPoseRootMotion : 0u;
}

void RequestRigAnimA(int32_t entry, uint32_t animation) {
  RequestAnimation(RigAnimPlayerAt(RigPoseEntryAt(entry).player_a), animation);
}

void RequestRigAnimB(int32_t entry, uint32_t animation) {
  RequestAnimation(RigAnimPlayerAt(RigPoseEntryAt(entry).player_b), animation);
}

// Each player is tested on its own: if A already runs the animation and B does not, only B gets a
// request.
void RequestRigPoseAnim(int32_t entry, uint32_t animation) {
  RequestRigAnimA(entry, animation);
  RequestRigAnimB(entry, animation);
}

void SetRigPosePlacement(int32_t entry, GuestPtr<const be_f32> matrix) {
  const math::MatrixPtr placement(GuestPtrTo(RigPoseEntryAt(entry).placement));
  if (matrix) {
    math::MatrixCopy(placement, math::MatrixPtr(matrix.address()));
  } else {
    // The stack top is stored as it is at this moment; later changes to the stack do not reach the
    // entry.
    math::MatrixStore(placement);
  }
}

// The flag is cleared when a player is given back or set up, so a reused entry answers 0 until
// player A has solved again.
uint32_t IsRigPoseReady(int32_t entry) {
  return (RigAnimPlayerAt(RigPoseEntryAt(entry).player_a).flags & kRigPlayerPoseReady) != 0u ? 1u : 0u;
}

uint32_t IsRigPoseRootMotion(int32_t entry) {
  return (RigPoseEntryAt(entry).flags & kRigPoseRootMotion) != 0u ? 1u : 0u;
}

uint32_t GetRigPoseNodeMatrix(int32_t entry, uint32_t k) {
  // k must stay below 23. For k = 2 the address is the entry's start + 1548 + 2 x 64 = 1676.
  return GuestPtrTo(RigPoseEntryAt(entry).placed_node_matrices[k]).address();
}

uint32_t GetRigPoseRootPoint(int32_t entry, GuestPtr<be_f32> out) {
  return CopyVector(RigPoseEntryAt(entry).root_point, out);
}
uint32_t GetRigPoseRootPointWorld(int32_t entry, GuestPtr<be_f32> out) {
  return CopyVector(RigPoseEntryAt(entry).placed_root_point, out);
}
uint32_t GetRigPoseRootDelta(int32_t entry, GuestPtr<be_f32> out) {
  return CopyVector(RigPoseEntryAt(entry).root_delta, out);
}
uint32_t GetRigPoseRootDeltaWorld(int32_t entry, GuestPtr<be_f32> out) {
  return CopyVector(RigPoseEntryAt(entry).placed_root_delta, out);
}
uint32_t GetRigPoseAnglesWorld(int32_t entry, GuestPtr<be_f32> out) {
  return CopyVector(RigPoseEntryAt(entry).placed_root_angles, out);
}

}  // namespace korvend::figures
