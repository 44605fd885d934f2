/*
 * Allocates, steps and tests the posed figures and gives them their kinds. A figure pairs a slot
 * of the task's work area with a pose entry: AllocSpriteRig takes both, UpdateSpriteRig composes
 * the pose and copies its root data back into the record, and ReleaseSpriteRig gives both up. The
 * kind supplies the screen test list, so it must be set before a figure can count as on screen.
 * The record's flags carry requests into the update and its results out to the draw.
 */
#include "game/figures/sprite_rigs/sprite_rigs.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/rig_pose_compose.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/view_projection.h"
#include "game/score/view_settings.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace korvend::figures {
namespace {

// Out-of-range kinds fall to the nearest end: -3 gives 0 and 9 gives 5.
int32_t ClampKind(int32_t k) { return k < 0 ? 0 : (k > kSpriteRigKindLast ? kSpriteRigKindLast : k); }

const SpriteRigKind& KindAt(int32_t k) { return SpriteRigKindTable->kinds[ClampKind(k)]; }

void SetUnitScale(SpriteRig& rig) {
  for (be_f32& s : rig.scale) s = RigFloatUnit->get();
}

// x + d s as one fused step in double, rounded once.
float AddScaled(float x, float d, float s) {
  return static_cast<float>(std::fma(static_cast<double>(d), static_cast<double>(s), static_cast<double>(x)));
}

void CopyPose(SpriteRig& rig) {
  const int32_t entry = rig.pose_entry;
  GetRigPoseRootPoint(entry, GuestPtrTo(rig.root_point));
  GetRigPoseRootPointWorld(entry, GuestPtrTo(rig.placed_root_point));
  GetRigPoseAnglesWorld(entry, GuestPtrTo(rig.placed_root_angles));
  GetRigPoseRootDeltaWorld(entry, GuestPtrTo(rig.placed_root_delta));
  GetRigPoseRootDelta(entry, GuestPtrTo(rig.root_delta));
  // With root motion the figure's position decides x and z, and the pose keeps only the height. A
  // position x of 10 with delta 0.5 and scale 2 becomes 11. NoRootMotion stops the movement, but
  // the root point still follows the position.
  if (IsRigPoseRootMotion(entry) != 0u) {
    if ((rig.flags & kSpriteRigNoRootMotion) == 0u) {
      rig.position[0] = AddScaled(rig.position[0], rig.root_delta[0], rig.scale[0]);
      rig.position[2] = AddScaled(rig.position[2], rig.root_delta[2], rig.scale[2]);
    }
    rig.root_point[0] = rig.position[0].get();
    rig.root_point[2] = rig.position[2].get();
  }
  // Only x and z follow the root; the ground point's y is left as it was.
  rig.ground_point[0] = rig.root_point[0].get();
  rig.ground_point[2] = rig.root_point[2].get();
}

// Request mode: the step and show requests of this frame decide Frozen and
// Shown, and both are consumed.
void ApplyRequests(SpriteRig& rig, uint32_t requested) {
  // The caller has already cleared the one-shot bits in rig.flags, so they are read from its
  // earlier copy, requested. A step request without a show request gives a figure that animates
  // while hidden.
  uint32_t flags = rig.flags & ~(kSpriteRigStepRequest | kSpriteRigShowRequest | kSpriteRigShown | kSpriteRigFrozen);
  if ((requested & kSpriteRigShowRequest) != 0u) flags |= kSpriteRigShown;
  if ((requested & kSpriteRigStepRequest) == 0u) flags |= kSpriteRigFrozen;
  rig.flags = flags;
}

bool PointOnScreen(const SpriteRig& rig, const ScreenTestPoint& point) {
  // The load replaces the stack top, so the translation for one point does not add up with the
  // next. The caller's push and pop protect the matrix below.
  math::MatrixLoad(math::MatrixPtr(GetRigPoseNodeMatrix(rig.pose_entry, static_cast<uint32_t>(point.node.get()))));
  // The offset, the sphere (centre, radius) and its projection (x, y,
  // depth, radius) on the guest stack.
  GuestStackScratch scratch(11 * sizeof(be_f32));
  be_f32* offset = scratch.as<be_f32>();
  be_f32* sphere = offset + 3;
  be_f32* screen = sphere + 4;
  for (int i = 0; i < 3; ++i) offset[i] = point.offset[i];
  math::MatrixTranslateVec(GuestPtrTo(offset));
  math::MatrixGetTranslation(GuestPtrTo(sphere));
  sphere[3] = point.radius.get() * rig.test_radius_scale.get();
  math::ViewProjectSphere(GuestPtrTo(screen), GuestPtrTo(sphere));
  const float margin = ScreenMarginFactor->get();
  const float r = screen[3];
  // The circle's near edge must lie inside the widened view limit. With a limit of 300, x = -320
  // passes with radius 30 (290) but not with radius 20 (300). The depth must also be below the
  // floor constant.
  return std::fabs(screen[0].get()) - r < score::GetViewWidth() * margin &&
         std::fabs(screen[1].get()) - r < score::GetViewHeight() * margin && screen[2].get() < RigFloatFloor->get();
}

}  // namespace

SpriteRig& SpriteRigAt(uint32_t figure) { return *GuestRecord<SpriteRig>(figure); }

uint32_t AllocSpriteRig() {
  const uint32_t work = SpriteRigWorkArea();
  if (work == 0u) return 0;
  for (uint32_t slot = 0; slot < kSpriteRigCount; ++slot) {
    const uint32_t figure = work + slot * static_cast<uint32_t>(sizeof(SpriteRig));
    if (SpriteRigAt(figure).in_use != 0u) continue;
    // The entry is taken before the record is touched, so a failure leaves the slot free. Trying
    // further slots would not help, as each needs an entry too.
    const int32_t entry = AllocRigPoseEntry();
    if (entry < 0) return 0;
    SpriteRig& rig = SpriteRigAt(figure);
    // Clears what the slot's last user left. No kind is set here, so the test list stays 0 and the
    // figure remains off screen until SetSpriteRigKind.
    std::memset(static_cast<void*>(&rig), 0, sizeof(SpriteRig));
    math::MatrixSetIdentity(GuestPtrTo(rig.placement));
    rig.pose_entry = entry;
    rig.flags = rig.flags | kSpriteRigOpenFlags;
    rig.in_use = 1;
    rig.slot = static_cast<uint8_t>(slot);
    rig.sprite_set = kSpriteRigGroundSpriteSet;
    rig.opacity = RigFloatUnit->get();
    SetUnitScale(rig);
    return figure;
  }
  return 0;
}

uint32_t ReleaseSpriteRig(uint32_t figure) {
  if (figure == 0u) return 0;
  SpriteRig& rig = SpriteRigAt(figure);
  ReleaseRigPoseEntry(rig.pose_entry);
  // The rest of the record stays until the slot is allocated again, including the number of the
  // pose entry just released. Release a figure once and drop its address.
  rig.in_use = 0;
  return 1;
}

void UpdateSpriteRig(uint32_t figure) {
  if (figure == 0u) return;
  SpriteRig& rig = SpriteRigAt(figure);
  // Kept because the next line clears the one-shot bits that ApplyRequests still has to see.
  const uint32_t requested = rig.flags;
  rig.flags = requested & ~(kSpriteRigStepRequest | kSpriteRigShowRequest);
  if (rig.in_use == 0u) return;
  if ((requested & kSpriteRigRequestDriven) != 0u) ApplyRequests(rig, requested);
  // A frozen figure keeps its last pose data, OnScreen bit and last_flags.
  if ((rig.flags & kSpriteRigFrozen) != 0u) return;
  // The position used is the one from before this frame's root motion, which CopyPose adds
  // afterwards; that step enters this matrix at the next update.
  math::MatrixPushIdentity();
  math::MatrixTranslateVec(GuestPtrTo(rig.position));
  math::MatrixRotateZYXVec(GuestPtrTo(rig.rotation));
  ComposeRigPose(rig.pose_entry);
  if (IsRigPoseReady(rig.pose_entry) != 0u) CopyPose(rig);
  math::MatrixPop();
  // Must follow ComposeRigPose, because the test reads the pose's node matrices.
  TestSpriteRigOnScreen(figure);
  rig.last_flags = rig.flags.get();
}

uint32_t TestSpriteRigOnScreen(uint32_t figure) {
  SpriteRig& rig = SpriteRigAt(figure);
  // Cleared first, so a figure with no list, an empty list or no point in view ends up off screen.
  rig.flags = rig.flags & ~kSpriteRigOnScreen;
  math::MatrixPush();
  // The reference leads to a word that holds the list's address, so there are two reads, and
  // either may give 0 for no list.
  const uint32_t list = rig.test_list_ref.get() != 0u ? GuestRecord<be_u32>(rig.test_list_ref.get())->get() : 0u;
  for (uint32_t at = list; at != 0u; at += static_cast<uint32_t>(sizeof(ScreenTestPoint))) {
    const ScreenTestPoint& point = *GuestRecord<ScreenTestPoint>(at);
    if (point.node.get() == kScreenTestListEnd) break;
    if (PointOnScreen(rig, point)) {
      rig.flags = rig.flags | kSpriteRigOnScreen;
      break;
    }
  }
  math::MatrixPop();
  return (rig.flags & kSpriteRigOnScreen) != 0u ? 1u : 0u;
}

uint32_t GetSpriteRigKind(int32_t k) { return GuestPtrTo(&KindAt(k)).address(); }

int32_t FindSpriteRigKind(uint32_t name) {
  if (name == 0u) return -1;
  const char* wanted = GuestRecord<const char>(name);
  for (int32_t k = 0; k <= kSpriteRigKindLast; ++k) {
    const uint32_t kind_name = KindAt(k).name;
    if (kind_name != 0u && std::strcmp(wanted, GuestRecord<const char>(kind_name)) == 0) return k;
  }
  return -1;
}

int32_t GetSpriteRigKindWord(int32_t k) { return static_cast<int32_t>(KindAt(k).package_slot.get()); }

void SetSpriteRigKind(uint32_t figure, int32_t kind) {
  if (figure == 0u) return;
  SpriteRig& rig = SpriteRigAt(figure);
  const int32_t k = ClampKind(kind);
  const SpriteRigKind& record = KindAt(k);
  rig.kind = static_cast<uint8_t>(k);
  rig.kind_record = GetSpriteRigKind(k);
  rig.kind_byte = record.kind_byte;
  rig.test_list_ref = record.test_list_ref.get();
  rig.weight = RigFloatUnit->get();
  rig.test_radius_scale = record.radius_scale.get();
  rig.drawing_word = record.drawing_word.get();
  // A kind without variants leaves the figure's selectors unchanged.
  if (record.variants.get() == 0u) return;
  const RigVariantRecord* variants = GuestRecord<const RigVariantRecord>(record.variants.get());
  // The first two variant records give the defaults: kind 0 with selector 3 and kind 1 with
  // selector 2 make the selectors 3 and 2. If both name the same kind, the second wins.
  for (int i = 0; i < 2; ++i) {
    const int32_t variant_kind = variants[i].kind.get();
    if (variant_kind == 0 || variant_kind == 1) {
      rig.variants[variant_kind] = static_cast<uint8_t>(variants[i].selector.get());
    }
  }
}

}  // namespace korvend::figures
