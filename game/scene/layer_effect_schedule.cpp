/*
 * Creates, moves and detaches effect objects whose handles live in the words of the scene layer's
 * buffer; a word of zero means there is no object. UpdateViewFollowEffect keeps one object in the
 * first word at the default view's position, and ExitViewFollowEffect lets it go.
 * UpdateTimedEffectSchedule steps each schedule record against the word of the same index, then
 * sets game point A. Matrices, parameters and link blocks are built in guest stack scratch because
 * the effect calls take addresses.
 */
#include "game/scene/layer_effect_schedule.h"

#include "game/effects/effect_state_params.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_brightness.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/effects/effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_timelines.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {
namespace {

struct ViewFollowScratch {
  be_f32 position[3];
  effects::ObjectLinkBlock follow;
  be_u32 options;  // the creation's option word
};

// One scratch serves all records of a frame, so a field keeps what an earlier record wrote until
// it is set again.
struct ScheduleScratch {
  be_f32 matrix[16];
  be_u32 params[8];  // the creation's and the update's parameter block
  effects::ObjectLinkBlock link;
};

void LoadIdentity(be_f32* m) { std::memcpy(static_cast<void*>(m), math::IdentityMatrix->data(), 64); }

// identity x T(position) x Rz x Ry x Rx x S(scale).
void BuildScheduleMatrix(be_f32* m, const EffectScheduleRecord& r) {
  LoadIdentity(m);
  const GuestPtr<be_f32> mp = GuestPtrTo(m);
  math::ApplyTranslation(mp, GuestPtr<be_f32>(GuestPtrTo(&r.position[0]).address()));
  math::ApplyRotationZ(mp, r.angles[2]);
  math::ApplyRotationY(mp, r.angles[1]);
  math::ApplyRotationX(mp, r.angles[0]);
  // Scales columns 0 to 2 of all four rows, row 3 included: with a scale of {2, 1, 1} the elements
  // m[0], m[4], m[8] and m[12] double.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) m[4 * row + column] = m[4 * row + column] * r.scale[column];
  }
}

// One record against its buffer word: alive from the exact start frame until
// the stop frame; a frame before the start (the time jumped back) or the stop
// frame detaches what the word holds.
void StepScheduleRecord(const EffectScheduleRecord& r, be_u32& slot, int32_t frame, ScheduleScratch& s) {
  const uint32_t slot_address = GuestPtrTo(&slot).address();
  // With start 10, update 20 and stop 50, frame 9 detaches, 10 creates, 20 sends the parameters
  // and 50 detaches. This test comes first, so a record whose stop equals its start creates
  // nothing.
  if (frame < r.start || frame == r.stop) {
    if (slot != 0u) effects::DetachLinkedObject(slot_address);
    return;
  }
  if (frame == r.start && slot == 0u) {
    BuildScheduleMatrix(s.matrix, r);
    s.params[0] = kScheduleCreateWord;
    slot = effects::CreateHandledEffectObject(r.kind, GuestPtrTo(&s.matrix[0]).address(),
                                           GuestPtrTo(&s.params[0]).address());
    // A rate of one needs no link block; another rate is handed over by its address in the record.
    if (slot != 0u && r.rate != *math::kOne) {
      s.link = effects::ObjectLinkBlock{};
      s.link.factor = GuestPtrTo(&r.rate).address();
      effects::UpdateObjectLinkMotion(slot, GuestPtrTo(&s.link).address());
    }
  }
  if (frame == r.update && slot != 0u) {
    // The word may still hold the create word, from this record or an earlier one.
    s.params[0] = 0u;
    effects::SetEffectStateParams(slot, 0, GuestPtrTo(&s.params[0]).address(), GuestPtr<be_f32>());
  }
}

// Game point A: a point of the image's constants turned about Y.
void SetScheduleGamePoint(ScheduleScratch& s) {
  LoadIdentity(s.matrix);
  math::ApplyRotationY(GuestPtrTo(&s.matrix[0]), *kScheduleGamePointAngle);
  // The parameter block is reused as a four-float vector and turned in place.
  be_f32* point = reinterpret_cast<be_f32*>(&s.params[0]);
  point[0] = *kScheduleGamePointX;
  point[1] = *flow::kAdaptThreshold;
  point[2] = *math::kZero;
  point[3] = *math::kOne;
  const GuestPtr<be_f32> p = GuestPtrTo(point);
  math::TransformVectorByMatrix(GuestPtrTo(&s.matrix[0]), p, p);
  flow::SetGamePointA(p);
}

}  // namespace

void UpdateViewFollowEffect(LayerWorkPtr work) {
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  if (buffer == 0u) return;
  GuestStackScratch scratch(sizeof(ViewFollowScratch));
  ViewFollowScratch& s = *scratch.as<ViewFollowScratch>();
  for (be_f32& axis : s.position) axis = *math::kZero;
  views::PushView(views::kDefaultViewId);
  views::GetViewPosition(GuestPtrTo(&s.position[0]));
  views::PopView();
  s.follow = effects::ObjectLinkBlock{};
  s.follow.scale = kViewFollowScale.address();
  s.follow.factor = kViewFollowFactor.address();

  be_u32& object = *GuestRecord<be_u32>(buffer);
  // The first call creates the object at the view's position; later calls pass the position
  // through the link block instead.
  if (object == 0u) {
    s.options = kViewFollowEffectWord;
    object = effects::CreateHandledEffectObjectC(kViewFollowEffectKind, GuestPtrTo(&s.position[0]).address(),
                                                 GuestPtrTo(&s.options).address());
  } else {
    s.follow.position = GuestPtrTo(&s.position[0]).address();
  }
  effects::UpdateObjectLinkMotion(object, GuestPtrTo(&s.follow).address());
}

void ExitViewFollowEffect(LayerWorkPtr work) {
  // The layout is popped even when the layer has no buffer or no object.
  object_pool::PopPoolLayout();
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  if (buffer != 0u && *GuestRecord<be_u32>(buffer) != 0u) effects::DetachLinkedObject(buffer);
}

void UpdateTimedEffectSchedule(LayerWorkPtr work) {
  const int32_t frame = GetSceneLayerFrame();
  GuestStackScratch scratch(sizeof(ScheduleScratch));
  ScheduleScratch& s = *scratch.as<ScheduleScratch>();
  // Clears params[1] to params[7], which no step writes before the update call passes the block
  // on.
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  if (buffer != 0u) {
    be_u32* slots = GuestRecord<be_u32>(buffer);
    for (size_t k = 0; k < kEffectScheduleCount; ++k) StepScheduleRecord((*EffectSchedule)[k], slots[k], frame, s);
  }
  // Has to follow the records, since it overwrites the first four parameter words.
  SetScheduleGamePoint(s);
}

}  // namespace korvend::scene
