// What the stage director sets on a figure: request, culling and show bits,
// the animation and its marks and speed, root motion, opacity, placement,
// sprite set, variants; and the attachment release.
#include "game/figures/image_constants_figure_data.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

// The setters of flag bits, which callers give a live figure; a null one is
// ignored.
void SetFlag(uint32_t figure, uint32_t bit, uint32_t on, const char* name) {
  // The test comes before SpriteRigAt, whose address must not be 0.
  if (figure == 0u) {
    VELA_LOG("figures", spdlog::level::warn, "{}: a null figure is ignored", name);
    return;
  }
  SpriteRig& rig = SpriteRigAt(figure);
  // Any nonzero value sets the bit, and the other bits are kept: flags 0x2004 with culling
  // switched off become 0x2000. A step or show request set here lasts until the next
  // UpdateSpriteRig, which clears both bits.
  rig.flags = on != 0u ? (rig.flags | bit) : (rig.flags & ~bit);
}

}  // namespace

// Once on, an update without a step request freezes the figure and one without a show request
// hides it. Switching it off leaves Frozen and Shown as the last update set them.
void SetSpriteRigRequestMode(uint32_t figure, uint32_t on) {
  SetFlag(figure, kSpriteRigRequestDriven, on, "SetSpriteRigRequestMode");
}
void RequestSpriteRigStep(uint32_t figure, uint32_t on) {
  SetFlag(figure, kSpriteRigStepRequest, on, "RequestSpriteRigStep");
}
void SetSpriteRigCulling(uint32_t figure, uint32_t on) {
  SetFlag(figure, kSpriteRigCullOffScreen, on, "SetSpriteRigCulling");
}
void RequestSpriteRigShow(uint32_t figure, uint32_t on) {
  SetFlag(figure, kSpriteRigShowRequest, on, "RequestSpriteRigShow");
}

void SetSpriteRigPlaySpeed(uint32_t figure, float speed) {
  if (figure != 0u) SetRigPoseSpeed(SpriteRigAt(figure).pose_entry, speed);
}
void SetSpriteRigAnimStart(uint32_t figure, float time) {
  if (figure != 0u) SetRigPoseAnimStart(SpriteRigAt(figure).pose_entry, time);
}
void SetSpriteRigAnimEnd(uint32_t figure, float time) {
  if (figure != 0u) SetRigPoseAnimEnd(SpriteRigAt(figure).pose_entry, time);
}
void SetSpriteRigRootMotion(uint32_t figure, uint32_t on) {
  if (figure != 0u) SetRigPoseRootMotion(SpriteRigAt(figure).pose_entry, on);
}

void SetSpriteRigAnimation(uint32_t figure, int32_t animation) {
  if (figure == 0u) return;
  SpriteRig& rig = SpriteRigAt(figure);
  RequestRigPoseAnim(rig.pose_entry, static_cast<uint32_t>(animation));
  // The scale multiplies the root motion in CopyPose, so a scale set for the previous animation
  // does not carry over.
  for (be_f32& s : rig.scale) s = RigFloatUnit->get();
}

void SetSpriteRigOpacity(uint32_t figure, float value) {
  if (figure == 0u) return;
  // With the limits 0 and 1, a value of 1.5 is stored as 1 and -0.2 as 0.
  const float floor = RigFloatFloor->get(), unit = RigFloatUnit->get();
  // A NaN fails the first test too and becomes the floor.
  SpriteRigAt(figure).opacity = !(value >= floor) ? floor : (value > unit ? unit : value);
}

void SetSpriteRigPlacement(uint32_t figure, GuestPtr<const be_f32> matrix) {
  if (figure == 0u) {
    VELA_LOG("figures", spdlog::level::warn, "SetSpriteRigPlacement: a null figure is ignored");
    return;
  }
  SpriteRig& rig = SpriteRigAt(figure);
  const math::MatrixPtr placement = GuestPtrTo(rig.placement);
  if (matrix) {
    math::MatrixCopy(placement, math::MatrixPtr(matrix.address()));
  } else {
    math::MatrixStore(placement);
  }
  // The pose entry is given the figure's own copy, so this must follow the copy or store above.
  // That way both hold the same matrix, also when it came from the stack top.
  SetRigPosePlacement(rig.pose_entry, GuestPtr<const be_f32>(placement.address()));
}

void SetSpriteRigSpriteSet(uint32_t figure, int32_t value) {
  if (figure != 0u && value >= 0 && value < kSpriteRigSpriteSets) {
    SpriteRigAt(figure).sprite_set = static_cast<uint8_t>(value);
  }
}

void SetSpriteRigVariant(uint32_t figure, int32_t selector, int32_t value) {
  if (figure != 0u && (selector == 0 || selector == 1)) {
    // Only the low eight bits are kept, so 256 selects 0. SetSpriteRigKind overwrites the
    // selectors its kind has defaults for, so set a variant after the kind.
    SpriteRigAt(figure).variants[selector] = static_cast<uint8_t>(value);
  }
}

void ReleaseRigAttachment(int32_t index) {
  const uint32_t records = gSpriteRigModule->attachments;
  // The module's address is 0 until the task's init has allocated the records and again after its
  // exit.
  if (records == 0u || index < 0 || index >= static_cast<int32_t>(kRigAttachmentCount)) return;
  RigAttachment& record = GuestRecord<RigAttachment>(records)[index];
  // The other flag bits and the record's body stay as they are.
  record.flags = record.flags & ~kRigAttachmentInUse;
}

}  // namespace korvend::figures
