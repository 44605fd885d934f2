#pragma once
// What a figure and the stage director set on a pose entry and read from it
// (the entry index must be that of an allocated entry).

#include "game/figures/rig_players/rig_player_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::figures {

// The same value into player A and then player B.
void SetRigPoseSpeed(int32_t entry, float speed);
void SetRigPoseAnimStart(int32_t entry, float time);
void SetRigPoseAnimEnd(int32_t entry, float time);
// RootMotion on or off; kRigPoseRootMotion or 0.
uint32_t SetRigPoseRootMotion(int32_t entry, uint32_t on);
// Nothing when the player's current animation is `animation`; otherwise it
// is requested, Loop and EndReached are cleared and the speed is the unit
// (a caller sets the speed after the animation).
void RequestRigAnimA(int32_t entry, uint32_t animation);
void RequestRigAnimB(int32_t entry, uint32_t animation);
void RequestRigPoseAnim(int32_t entry, uint32_t animation);
// The matrix at `matrix`, or the matrix-stack top for 0.
void SetRigPosePlacement(int32_t entry, GuestPtr<const be_f32> matrix);

// 1 when player A has posed at least once.
uint32_t IsRigPoseReady(int32_t entry);
uint32_t IsRigPoseRootMotion(int32_t entry);
// The address of placed node matrix k (0..22).
uint32_t GetRigPoseNodeMatrix(int32_t entry, uint32_t k);
// Copy the entry's vector (three floats) to `out` when it is not 0; the
// vector's address.
uint32_t GetRigPoseRootPoint(int32_t entry, GuestPtr<be_f32> out);
uint32_t GetRigPoseRootPointWorld(int32_t entry, GuestPtr<be_f32> out);
uint32_t GetRigPoseRootDelta(int32_t entry, GuestPtr<be_f32> out);
uint32_t GetRigPoseRootDeltaWorld(int32_t entry, GuestPtr<be_f32> out);
uint32_t GetRigPoseAnglesWorld(int32_t entry, GuestPtr<be_f32> out);

}  // namespace korvend::figures
