/*
 * Serves two sets of effect objects from one list of pivot attachments and then advances the
 * instance's pulse. UpdatePivotAttachmentEffects clears a scratch block, fills the shared source
 * record and picks the parameter-set class. View-space objects come first, or are released when
 * they should not show; model-space objects follow, and StepPulse runs last. That order matters:
 * the view pass relies on a source without a matrix, and the model pass compares the new class
 * with the one StepPulse stored on the previous call.
 */
#include "game/scene/pivot_attachment_effects.h"

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/scene/sprite_model_nodes.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/part_point_effects.h"
#include "game/text/image_constants_text.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cmath>

namespace korvend::scene {
namespace {

// Node ids whose rotation the pivot transform takes, by selector 0 and 1.
constexpr uint32_t kPivotNodes[2] = {3, 4};

// Placed in guest memory because `source` refers to `out` and `factor` by guest address. Both are
// rewritten for each entry before the slot is served.
struct PivotScratch {
  be_f32 position[3];
  be_f32 out[3];
  be_f32 camera[3];
  be_f32 factor;
  effects::EffectTransformSource source;
};

GuestPtr<be_f32> Floats(be_f32* host) { return GuestPtrTo(host); }
uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }

// Carries the matrix-stack top through mount k: its translation, its axis
// rotations by the pivot angle (turned the other way for a non-zero side) and
// the rotation of node 3 (selector 0) or 4 (selector 1).
void ApplyPivot(const ModelInstance& instance, uint32_t mounts, int32_t k, int32_t side, int32_t selector) {
  // Callers check that `mounts` is not zero and that `selector` is 0 or 1, since it indexes the
  // two-element kPivotNodes.
  PartMount& mount = GuestRecord<PartMount>(mounts)[k];
  math::MatrixTranslateVec(Floats(mount.offset));
  const float unit = *kAngleScale;
  float a = float{instance.pose[kPosePivot]} * unit;
  if (side != 0) a = -a;
  const uint32_t axes = mount.axes;
  if (axes & kPartMountRotateZ) math::MatrixRotateZ(a);
  if (axes & kPartMountRotateY) math::MatrixRotateY(a);
  if (axes & kPartMountRotateX) math::MatrixRotateX(a);
  if (const SpriteModelNode* node = FindSpriteModelNode(instance.model, kPivotNodes[selector])) {
    math::MatrixRotateZYX(float{node->angles[0]} * unit, float{node->angles[1]} * unit,
                          float{node->angles[2]} * unit);
  }
}

// Entries up to the end marker, skipped ones keeping their place.
template <typename Fn>
void ForEachEntry(const PivotAttachmentEntry* entries, Fn&& fn) {
  // The index k also picks the mount and the handle slot, so a skipped entry must not shift later
  // ones: sides 0, 10, 1, -1 call `fn` with k 0 and 2 only.
  for (int32_t k = 0; k < kPivotAttachmentCount; ++k) {
    const PivotAttachmentEntry& entry = entries[k];
    if (entry.side == kPivotListEnd) break;
    if (entry.side == kPivotEntrySkipped) continue;
    fn(k, entry);
  }
}

void Release(be_u32& slot) {
  // The handle is passed on before the slot is zeroed; a zero slot makes the next ServeSlot create
  // a new object. The release walk in UpdatePivotAttachmentEffects passes empty slots here as
  // well.
  effects::MarkInstanceUsed(slot, 1);
  slot = 0;
}

void ServeSlot(be_u32& slot, uint32_t effect, uint32_t source) {
  if (slot == 0u) {
    slot = effects::CreateEffectObject(effect, -1, source);
  } else {
    effects::ApplyObjectTransform(slot, source);
  }
}

uint32_t ViewEffect(int32_t variant) {
  if (variant == 0) return kPivotViewEffectVariant0;
  if (variant == 2) return kPivotViewEffectVariant2;
  return kPivotViewEffectOther;
}

uint32_t ModelEffect(int32_t variant, uint32_t cls) {
  // `cls` must be 0 to 3, which the caller's mask ensures. Variant 1 with class 3, for example,
  // reads kPivotEffectsB[3].
  const auto& table = variant == 0 ? *kPivotEffectsA : variant == 2 ? *kPivotEffectsC : *kPivotEffectsB;
  return table[cls];
}

// The attachment point in the default view's eye space.
void UpdateViewObjects(ModelInstance& inst, const ModelInstanceParts& parts, const PivotAttachmentEntry* entries,
                       const ModelUpdateParams& owner, PivotScratch& s) {
  views::PushView(views::kDefaultViewId);
  math::MatrixPushLoad(views::CopyViewMatrix(GuestPtr<be_f32>()));
  const uint32_t source = AddressOf(&s.source);
  ForEachEntry(entries, [&](int32_t k, const PivotAttachmentEntry& e) {
    for (int i = 0; i < 3; ++i) s.position[i] = e.position[i];
    // Pushes the view matrix times the owner's matrix, so the pop below brings back the bare view
    // matrix for the next entry.
    math::MatrixPushMultiply(GuestPtr<be_f32>(AddressOf(owner.matrix)));
    const int32_t side = e.side;
    // The side also selects the node here, so values other than 0 and 1 must be kept out; such an
    // entry is placed without a pivot.
    if (parts.mounts != 0u && (side == 0 || side == 1)) ApplyPivot(inst, parts.mounts, k, side, side);
    math::MatrixTransformPointAlt(Floats(s.out), Floats(s.position));
    math::MatrixPop();
    s.source.position = AddressOf(s.out);
    // Refers to the instance's own pulse rather than a scratch copy; an entry that is not pulsed
    // gets a zero address.
    s.source.factor = e.pulsed == kPivotPulsed ? AddressOf(&inst.pulse) : 0u;
    ServeSlot(inst.pivot_first[k], ViewEffect(e.variant), source);
  });
  math::MatrixPop();
  views::PopView();
}

using Vec4 = std::array<float, 4>;

// v / |v| plus the addend, four wide; nothing for a zero-length vector.
bool Normalise(const std::array<float, 3>& v, Vec4& out) {
  float sum = v[0] * v[0];
  sum = std::fma(v[1], v[1], sum);
  sum = std::fma(v[2], v[2], sum);
  // Written as a negated test so that a sum that is not a number fails too. For (3, 0, 4) the sum
  // is 25 and the length 5, giving (0.6, 0, 0.8) before the addend. `out` is left alone on
  // failure.
  if (!(sum > 0.0f)) return false;
  const float length = std::sqrt(sum);
  const auto& addend = *flow::kPointOffset;
  const float lanes[4] = {v[0], v[1], v[2], 0.0f};
  for (int i = 0; i < 4; ++i) out[i] = lanes[i] / length + addend[i].get();
  return true;
}

// How squarely the attachment's direction faces the camera, as a factor in
// [0, 1]. A direction or view vector of zero length gives no angle; it counts
// as facing, which is also what a factor that is not a number gives.
float FacingFactor(const PivotAttachmentEntry& e, const ModelUpdateParams& owner, const be_f32* camera) {
  const be_f32* m = owner.matrix;
  std::array<float, 3> d{};
  std::array<float, 3> v{};
  for (int r = 0; r < 3; ++r) {
    const be_f32* row = m + 4 * r;
    // The point takes the owner's translation from row[3], while the direction below leaves it out
    // because it only turns. The entry's raw position is used, without its pivot.
    const float p = std::fma(float{row[2]}, float{e.position[2]},
                             std::fma(float{row[1]}, float{e.position[1]}, float{row[0]} * float{e.position[0]})) +
                    float{row[3]};
    d[r] = std::fma(float{row[2]}, float{e.direction[2]},
                    std::fma(float{row[1]}, float{e.direction[1]}, float{row[0]} * float{e.direction[0]}));
    v[r] = float{camera[r]} - p;
  }
  const float unit = *math::kOne;
  Vec4 dn{};
  Vec4 vn{};
  if (!Normalise(d, dn) || !Normalise(v, vn)) return unit;
  float dot = dn[0] * vn[0];
  dot = std::fma(dn[1], vn[1], dot);
  dot = std::fma(dn[2], vn[2], dot);
  const float s = float{*text::kTabAdvanceScale} * dot;
  const float zero = *math::kZero;
  // Both tests are negated so that a value that is not a number also returns one. With a scale of
  // 2, a dot of 0.3 gives 0.6, 0.7 gives 1 and -0.2 gives 0.
  if (!(s < unit) && !(s < zero)) return unit;
  return s < zero ? zero : s;
}

// The attachment point placed by the owner's matrix, its effect chosen by
// the class; objects made for another class are made again.
void UpdateModelObjects(ModelInstance& inst, const ModelInstanceParts& parts, const PivotAttachmentEntry* entries,
                        const ModelUpdateParams& owner, uint32_t cls, PivotScratch& s) {
  views::PushView(views::kDefaultViewId);
  views::GetViewPosition(Floats(s.camera));
  views::PopView();
  // Set only now, after the view-space objects are served, so their source still has a zero matrix
  // address.
  s.source.matrix = AddressOf(owner.matrix);
  const uint32_t source = AddressOf(&s.source);
  ForEachEntry(entries, [&](int32_t k, const PivotAttachmentEntry& e) {
    for (int i = 0; i < 3; ++i) s.position[i] = e.position[i];
    math::MatrixPushIdentity();
    // Starting from identity keeps the point in the owner's space, as the owner's matrix travels
    // in the source. Here k selects the node and the side gives only the direction of turn;
    // entries from k = 2 on have no pivot.
    if (parts.mounts != 0u && k < 2) ApplyPivot(inst, parts.mounts, k, e.side, k);
    math::MatrixTransformPointAlt(Floats(s.out), Floats(s.position));
    math::MatrixPop();
    s.source.position = AddressOf(s.out);
    float f = e.facing != 0u ? FacingFactor(e, owner, s.camera) : float{*math::kOne};
    // Facing and pulse multiply: a facing factor of 0.5 with a pulse of 0.4 gives 0.2.
    if (e.pulsed == kPivotPulsed) f = f * float{inst.pulse};
    s.factor = f;
    s.source.factor = AddressOf(&s.factor);
    be_u32& slot = inst.pivot_second[k];
    // model_space_class still holds the class of the previous update. If it was 1 and is now 2,
    // each held object is released and ServeSlot makes a new one with the effect for class 2.
    if (slot != 0u && inst.model_space_class != static_cast<int32_t>(cls)) Release(slot);
    ServeSlot(slot, ModelEffect(e.variant, cls), source);
  });
}

// The pulse moves by its rate and bounces off one and zero.
void StepPulse(ModelInstance& inst, uint32_t cls) {
  const float unit = *math::kOne;
  const float zero = *math::kZero;
  const float bounce = *kModelPivotStart;
  inst.pulse = float{inst.pulse} + float{inst.pulse_rate};
  // With a bounce of -1, a pulse of 0.9 and a rate of 0.2 pass one, so the pulse is held at 1, the
  // rate becomes -0.2 and the next step gives 0.8. A pulse that is not a number also becomes one.
  if (!(float{inst.pulse} < unit)) {
    inst.pulse_rate = float{inst.pulse_rate} * bounce;
    inst.pulse = unit;
  }
  // Stored after the model-space pass; any earlier, a change of class would go unnoticed and old
  // effects would stay.
  inst.model_space_class = static_cast<int32_t>(cls);
  if (!(float{inst.pulse} > zero)) {
    inst.pulse_rate = float{inst.pulse_rate} * bounce;
    inst.pulse = zero;
  }
}

}  // namespace

void UpdatePivotAttachmentEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                                  GuestPtr<ModelUpdateParams> owner) {
  if (!instance || !parts || parts->pivot_attachments == 0u) return;
  ModelInstance& inst = *instance;
  const ModelUpdateParams& o = *owner;
  const PivotAttachmentEntry* entries = GuestRecord<PivotAttachmentEntry>(parts->pivot_attachments);

  GuestStackScratch scratch(sizeof(PivotScratch));
  PivotScratch& s = *scratch.as<PivotScratch>();
  s = {};
  // Gives 0 to 5: a primary owner drops the 1 and kModelKindB drops the 4, so a primary owner
  // without that flag gets 4.
  s.source.word = ((o.flags & kParamsPrimary) ? 0u : 1u) + ((inst.flags & kModelKindB) ? 0u : 4u);
  const uint32_t cls = object_pool::GetParamSetClassBits(app_modes::GetAppMode(), flow::GetStageNumber()) & 3u;

  if ((inst.flags & kModelFeaturePivotsB) && cls == kPivotViewClass) {
    UpdateViewObjects(inst, *parts, entries, o, s);
  } else {
    ForEachEntry(entries, [&](int32_t k, const PivotAttachmentEntry&) { Release(inst.pivot_first[k]); });
  }
  UpdateModelObjects(inst, *parts, entries, o, cls, s);
  StepPulse(inst, cls);
}

}  // namespace korvend::scene
