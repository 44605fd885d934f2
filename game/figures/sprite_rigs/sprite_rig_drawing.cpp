/*
 * Draws a posed figure: its body groups, its chosen variants, a ground sprite for one sprite set,
 * and its attachments. DrawSpriteRigFigure decides whether the figure is drawn at all and brackets
 * the work with a matrix push and pop. For each body part a bone palette is built from the pose
 * entry's placed node matrices and the kind's bind matrices, then handed to the sprite drawing.
 * The palette is a single buffer in the module that the next part overwrites. The pose must have
 * been composed beforehand, as nothing here steps the players.
 */
#include "game/figures/sprite_rigs/sprite_rig_drawing.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/flow/light_set_stack.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/sprites/sprite_draw_entries.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <unordered_set>

namespace korvend::figures {
namespace {

constexpr uint32_t kPaletteCleared = 0x1;
constexpr uint32_t kMatrixFloats = 16;

// One body group or variant: its sprite and bones.
struct BoundSprite {
  uint32_t record;  // the image record, named when it is refused
  int32_t sprite;
  int32_t bone_count;
  const be_u32* bones;
};

bool Drawable(const BoundSprite& part) {
  bool ok = part.bone_count <= static_cast<int32_t>(kRigBonesMax);
  // The count is tested first, so the bones of an oversized list are not read. An accepted count
  // also keeps the palette writes in DrawBound within kRigBonesMax rows.
  for (int32_t i = 0; ok && i < part.bone_count; ++i) ok = part.bones[i] < kRigBindBones;
  if (ok) return true;
  static std::unordered_set<uint32_t> logged;
  // The insertion succeeds once per record address, so a bad part drawn on every frame is logged a
  // single time.
  if (logged.insert(part.record).second) {
    VELA_LOG("figures", spdlog::level::err,
             "figure part record 0x{:08X} (sprite 0x{:08X}) names {} bones, or a bone past node {}; not drawn",
             part.record, static_cast<uint32_t>(part.sprite), part.bone_count, kRigBindBones - 1);
  }
  return false;
}

// Palette row i = placed node matrix of bone i x its inverse bind matrix;
// the sprite is drawn with as many rows as it has bones (also none).
void DrawBound(const SpriteRig& rig, const be_f32* binds, const BoundSprite& part) {
  if (!Drawable(part)) return;
  SpriteRigModule& module = *gSpriteRigModule;
  for (int32_t i = 0; i < part.bone_count; ++i) {
    const uint32_t bone = part.bones[i];
    // This replaces the stack top; the push in DrawRigFigureGroups is what preserves the caller's
    // matrix.
    math::MatrixLoad(math::MatrixPtr(GetRigPoseNodeMatrix(rig.pose_entry, bone)));
    // Bind matrices are indexed by the bone's node number, not by the palette row: bone 5 starts
    // at float 16 x 5 = 80, even when it fills row 0.
    math::MatrixMultiply(math::MatrixPtr(GuestPtrTo(binds + kMatrixFloats * bone).address()));
    math::MatrixStore(math::MatrixPtr(GuestPtrTo(module.palette[i]).address()));
  }
  sprites::DrawSpriteByIdInstanced(static_cast<uint32_t>(part.sprite), GuestPtrTo(module.palette[0]).address(),
                                   part.bone_count);
}

void DrawGroups(const SpriteRig& rig, const SpriteRigKind& kind, const be_f32* binds) {
  if (kind.groups.get() == 0u) return;
  const uint32_t mask = rig.group_mask;
  for (uint32_t at = kind.groups; ; at += static_cast<uint32_t>(sizeof(RigGroupRecord))) {
    const RigGroupRecord& group = *GuestRecord<RigGroupRecord>(at);
    // The list has no count, so the end mark is tested before any other field of the record is
    // used.
    if (group.sprite == kRigGroupListEnd) return;
    const uint32_t bits = group.group_bits;
    // A set mask bit hides its group: mask 0x8 hides group 3, unless the record carries the
    // always-drawn bit.
    if ((bits & kRigGroupAlwaysDrawn) == 0u && ((mask >> (bits & kRigGroupNumberMask)) & 1u) != 0u) continue;
    DrawBound(rig, binds, {at, group.sprite, group.bone_count, group.bones});
  }
}

// The records of variant kind `kind` whose selector is the figure's, the
// figure's selector byte read as signed.
void DrawVariants(const SpriteRig& rig, const SpriteRigKind& kind, const be_f32* binds, int16_t variant_kind) {
  // The sign matters for the comparison with the 16-bit record selector: a byte of 0xFF becomes
  // -1, not 255.
  const int16_t selector = static_cast<int8_t>(rig.variants[variant_kind]);
  for (uint32_t at = kind.variants; ; at += static_cast<uint32_t>(sizeof(RigVariantRecord))) {
    const RigVariantRecord& variant = *GuestRecord<RigVariantRecord>(at);
    // Tested before the match, so a figure selector equal to the end mark draws nothing. The walk
    // goes on after a match, and several records can be drawn for one selector.
    if (variant.selector == kRigVariantListEnd) return;
    if (variant.kind != variant_kind || variant.selector != selector) continue;
    DrawBound(rig, binds, {at, variant.sprite, variant.bone_count, variant.bones});
  }
}

void DrawGroundSprite(SpriteRig& rig) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* p = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) p[i] = RigFloatFloor->get();
  // The placement is loaded just to carry the ground point over; it is popped before the sprite's
  // own matrix is built from identity.
  math::MatrixPushLoad(math::MatrixPtr(GuestPtrTo(rig.placement).address()));
  math::MatrixTransformPoint(GuestPtrTo(p), GuestPtrTo(rig.ground_point));
  math::MatrixPop();
  math::MatrixPushIdentity();
  // The sprite follows the root in x and z but takes its height from the ground point, so it does
  // not rise and fall with the body.
  math::MatrixTranslate(rig.placed_root_point[0], p[1] + RigGroundLift->get(), rig.placed_root_point[2]);
  // Only the turn about the vertical axis is used; the root's other two angles do not tilt the
  // sprite.
  math::MatrixRotateY(rig.placed_root_angles[1]);
  math::MatrixScale(RigFloatUnit->get(), RigFloatUnit->get(), RigGroundScale->get());
  math::MatrixSubmitTop();
  sprites::DrawSpriteById(kRigGroundSprite);
  math::MatrixPop();
}

}  // namespace

void DrawRigFigureGroups(uint32_t figure) {
  SpriteRigModule& module = *gSpriteRigModule;
  // The module flag makes this clearing happen once, not once per figure.
  if ((module.palette_ready & kPaletteCleared) == 0u) {
    std::memset(static_cast<void*>(module.palette), 0, sizeof(module.palette));
    module.palette_ready = module.palette_ready | kPaletteCleared;
  }
  const SpriteRig& rig = SpriteRigAt(figure);
  // This return comes before the light set and the matrix are pushed, so nothing needs undoing.
  if (rig.kind_record.get() == 0u) return;
  const SpriteRigKind& kind = *GuestRecord<SpriteRigKind>(rig.kind_record);
  const be_f32* binds = GuestRecord<be_f32>(BindMatrixTable->sets[kind.bind_set]);
  flow::ContextStackPushSet(kRigFigureLightSet);
  math::MatrixPush();
  DrawGroups(rig, kind, binds);
  // DrawVariants has no test for an empty list of its own, while DrawGroups does.
  if (kind.variants.get() != 0u) {
    DrawVariants(rig, kind, binds, 0);
    DrawVariants(rig, kind, binds, 1);
  }
  math::MatrixPop();
  flow::ContextStackPop();
}

void DrawRigAttachment(int32_t index) {
  const uint32_t records = gSpriteRigModule->attachments;
  // The index comes from the figure's attachment list; a negative or too large one is skipped
  // before it is turned into an address.
  if (records == 0u || index < 0 || index >= static_cast<int32_t>(kRigAttachmentCount)) return;
  const uint32_t at = records + static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(RigAttachment));
  const RigAttachment& record = *GuestRecord<RigAttachment>(at);
  const uint32_t drawn = kRigAttachmentInUse | kRigAttachmentDrawn;
  // Both bits must be set: an attachment in use but not marked drawn is passed over. The draw
  // routine receives the record's address.
  if ((record.flags & drawn) == drawn && record.draw.get() != 0u) CallGuest<void>(record.draw.get(), at);
}

void DrawSpriteRigFigure(uint32_t figure) {
  if (figure == 0u) return;
  SpriteRig& rig = SpriteRigAt(figure);
  const uint32_t flags = rig.flags;
  if (rig.in_use == 0u || (flags & kSpriteRigShown) == 0u) return;
  // The on-screen bit counts only for figures that ask for culling; others are drawn without
  // regard to it.
  if ((flags & kSpriteRigCullOffScreen) != 0u && (flags & kSpriteRigOnScreen) == 0u) return;
  // Until player A has solved once, the node matrices hold no pose of this figure.
  if (IsRigPoseReady(rig.pose_entry) == 0u) return;
  math::MatrixPush();
  DrawRigFigureGroups(figure);
  if (rig.sprite_set == kSpriteRigGroundSpriteSet) DrawGroundSprite(rig);
  const int32_t count = rig.attachment_count;
  // The stored count is capped by the array size, so a larger one cannot read past the attachment
  // list.
  for (int32_t j = 0; j < count && j < static_cast<int32_t>(kSpriteRigAttachmentsMax); ++j) {
    DrawRigAttachment(rig.attachments[j]);
  }
  math::MatrixPop();
}

}  // namespace korvend::figures
