#pragma once
// Task 45's posed sprite figures as the stage director uses them: a figure
// is the guest address of its SpriteRig record in the task's work area.
// Every call ignores a null figure; those whose callers always give a live
// one (the flag setters and SetSpriteRigPlacement) log it.

#include "game/figures/sprite_rigs/sprite_rig_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::figures {

// The lowest free slot with a pose entry, cleared and set up as a new
// figure, or 0 (task 45 not alive, no slot or no pose entry free).
uint32_t AllocSpriteRig();
// 0 for a null figure; otherwise its pose entry is released, the slot freed
// and 1 returned.
uint32_t ReleaseSpriteRig(uint32_t figure);
// One frame of the figure: requests, pose, root motion, screen test.
void UpdateSpriteRig(uint32_t figure);
// 1 when some screen test point of the figure is on screen (OnScreen).
uint32_t TestSpriteRigOnScreen(uint32_t figure);

// Kind record k (clamped to 0..5).
uint32_t GetSpriteRigKind(int32_t k);
// The first kind whose name equals the guest string exactly, -1 when none
// (or for a null name).
int32_t FindSpriteRigKind(uint32_t name);
// Word 0 of kind k (clamped): the kind's sprite package slot.
int32_t GetSpriteRigKindWord(int32_t k);
void SetSpriteRigKind(uint32_t figure, int32_t kind);

void SetSpriteRigRequestMode(uint32_t figure, uint32_t on);
void RequestSpriteRigStep(uint32_t figure, uint32_t on);
void SetSpriteRigCulling(uint32_t figure, uint32_t on);
void RequestSpriteRigShow(uint32_t figure, uint32_t on);
void SetSpriteRigPlaySpeed(uint32_t figure, float speed);
void SetSpriteRigAnimStart(uint32_t figure, float time);
void SetSpriteRigAnimEnd(uint32_t figure, float time);
void SetSpriteRigRootMotion(uint32_t figure, uint32_t on);
// Requested on both players; the scale is the unit again.
void SetSpriteRigAnimation(uint32_t figure, int32_t animation);
// Within 0..1; a negative or unordered value is the floor.
void SetSpriteRigOpacity(uint32_t figure, float value);
// 16 floats at `matrix`, or the matrix-stack top for 0; also the pose entry's.
void SetSpriteRigPlacement(uint32_t figure, GuestPtr<const be_f32> matrix);
// Values 0..3; others change nothing.
void SetSpriteRigSpriteSet(uint32_t figure, int32_t value);
// Selector 0 or 1; others change nothing.
void SetSpriteRigVariant(uint32_t figure, int32_t selector, int32_t value);

// Clears the in-use bit of attachment record index (0..23).
void ReleaseRigAttachment(int32_t index);

// The record at a figure address (which must not be 0).
SpriteRig& SpriteRigAt(uint32_t figure);

}  // namespace korvend::figures
