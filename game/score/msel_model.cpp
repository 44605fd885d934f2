/*
 * Moves, rebuilds and updates the model of the shown type once per update. The model phase picks
 * two end points from the type's table entry and a fraction from the shared counter; the position
 * between them, plus the idle motion, goes into the matrix handed to the model instance. The main
 * figure starts the switch-out and confirm phases, while the other changes of phase are made here.
 * The task advances the counter only after this code has run, so a counter set to 0 here is seen
 * as 1 on the next update.
 */
#include "game/score/msel_model.h"

#include "game/math/matrix_builders.h"
#include "game/math/vector_helpers.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_update_params.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_work.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::score {
namespace {

constexpr uint32_t kModelShadowFlag = 0x8;
constexpr uint32_t kRebuildFlags = kMselSelectionChanged | kMselVariantChanged;

const MselTypeEntry& EntryOf(int32_t type) {
  return (*MselTypeTable)[static_cast<size_t>(std::clamp(type, 0, kMselTypeCount - 1))];
}

// One step of the four idle channels; the values they give.
void StepIdleMotion(MselWork& w, float (&motion)[4]) {
  const float turn = *kMselFullTurn;
  for (int k = 0; k < 4; ++k) {
    const MselIdleChannel& c = (*MselIdleChannels)[static_cast<size_t>(k)];
    // A full turn takes rate times period steps, before the extra step below: a rate of 60 and a
    // period of 2 would give 120.
    const float increment = turn / (kMselRate->get() * c.period.get());
    float phase = w.motion_phases[k].get() + increment;
    // While the cosine is not above the base the phase advances twice in one update, so that
    // stretch of the cycle passes at double speed.
    if (!(std::cos(phase) > kMselBase->get())) phase += increment;
    if (phase > turn) phase -= turn;
    w.motion_phases[k] = phase;
    motion[k] = c.amplitude.get() * std::sin(phase);
  }
}

void RebuildModel(MselWork& w, const MselTypeEntry& e) {
  // The old instance goes first, because its address in the work area is about to be overwritten.
  scene::DestroyModelInstance(GuestPtr<scene::ModelInstance>(w.model_instance));
  const int32_t variant = std::clamp(w.variant.get(), 0, kMselVariantCount - 1);
  const GuestPtr<scene::ModelInstance> model = scene::CreateModelInstance(
      static_cast<int32_t>(e.model_type.get()), static_cast<int32_t>((*MselVariantWords)[variant].get()), 0, 1, ~0u);
  w.model_instance = model.address();
  scene::ClearModelInstanceFlags(model, kModelShadowFlag);
  for (int axis = 0; axis < 3; ++axis) w.model_angles[axis] = e.angles[axis].get() * kMselAngleUnit->get();
  // Both figures have already read the selection flag in this update, so it can be cleared here.
  // Left set, it would rebuild the model on each update.
  w.flags = w.flags & ~kRebuildFlags;
}

void BuildMatrix(MselWork& w, const float (&motion)[4]) {
  const GuestPtr<be_f32> m = GuestPtrTo(&w.model_matrix[0]);
  std::fill(std::begin(w.model_matrix), std::end(w.model_matrix), be_f32{0.0f});
  // Elements 0, 5, 10 and 15 are the diagonal, which makes the zeroed matrix an identity.
  for (int i = 0; i < 4; ++i) w.model_matrix[5 * i] = 1.0f;
  // The order matters, as matrix products do not commute: position, then the rotations about X, Y
  // and Z, then the idle shift. Channels 2 and 3 sway the X and Z angles.
  math::ApplyTranslation(m, GuestPtrTo(&w.model_position[0]));
  math::ApplyRotationX(m, w.model_angles[0].get() + motion[2]);
  math::ApplyRotationY(m, w.model_angles[1]);
  math::ApplyRotationZ(m, w.model_angles[2].get() + motion[3]);
  math::ApplyTranslationXYZ(m, motion[0], motion[1], *kMselBase);
}

void UpdateModelInstance(const MselWork& w) {
  GuestStackScratch block(sizeof(scene::ModelUpdateParams));
  scene::ModelUpdateParams& p = *block.as<scene::ModelUpdateParams>();
  // Fields not set below are passed as zero rather than as old stack contents.
  std::memset(static_cast<void*>(&p), 0, sizeof(p));
  std::memcpy(static_cast<void*>(p.matrix), w.model_matrix, sizeof(p.matrix));
  p.flags = scene::kParamsPrimary;
  scene::UpdateModelInstanceByType(GuestPtr<scene::ModelInstance>(w.model_instance),
                                   GuestPtr<scene::ModelUpdateParams>(block.address()));
}

}  // namespace

void UpdateMselModel(uint32_t work) {
  MselWork& w = *GuestRecord<MselWork>(work);
  const float base = *kMselBase;
  // Nine floats in guest memory, since the interpolation takes guest pointers: start at byte 0,
  // end at 12, result at 24.
  GuestStackScratch ends(9 * sizeof(be_f32));
  be_f32* start = ends.as<be_f32>();
  be_f32* end = start + 3;
  be_f32* position = start + 6;
  for (int axis = 0; axis < 3; ++axis) start[axis] = end[axis] = base;
  float motion[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float t = base;
  const auto move = [&](const be_f32* from, const be_f32* to) {
    std::copy(from, from + 3, start);
    std::copy(to, to + 3, end);
    // Taken before a phase resets the counter, so the eighth update of a move still uses 8 steps.
    t = static_cast<float>(w.counter.get()) * kMselStep->get();
  };
  switch (w.model_phase.get()) {
    case kMselModelWait:
      if (w.counter >= kMselWaitUpdates) {
        w.counter = 0;
        w.model_phase = kMselModelEnter;
      }
      break;
    case kMselModelEnter: {
      if (w.counter == 1) {
        // Raising the flag makes the rebuild below run in this same call. The shown type changes
        // only here, so the switch out has moved the old type away before the new one appears.
        w.flags = w.flags | kMselSelectionChanged;
        w.shown_type = w.selection;
      }
      const MselTypeEntry& e = EntryOf(w.shown_type);
      move(e.start, e.rest);
      if (w.counter == kMselMoveUpdates) {
        w.model_phase = kMselModelIdle;
        // With all phases at 0 the sines start from 0, so the idle motion grows out of the rest
        // position instead of jumping.
        for (be_f32& phase : w.motion_phases) phase = 0.0f;
      }
      break;
    }
    case kMselModelIdle: {
      const MselTypeEntry& e = EntryOf(w.shown_type);
      move(e.start, e.rest);
      // Replaces the fraction from the counter, which keeps growing while the model idles, with a
      // constant one, so only the idle motion moves it.
      t = *kMselUnit;
      StepIdleMotion(w, motion);
      break;
    }
    case kMselModelSwitchOut: {
      const MselTypeEntry& e = EntryOf(w.shown_type);
      move(e.rest, e.away);
      if (w.counter == kMselMoveUpdates) {
        // The task raises this to 1 before the next update, which is the value the enter phase
        // tests to take over the new selection.
        w.counter = 0;
        w.model_phase = kMselModelEnter;
      }
      break;
    }
    case kMselModelConfirmed: {
      const MselTypeEntry& e = EntryOf(w.shown_type);
      move(e.rest, e.confirm);
      break;
    }
    default:
      break;
  }
  if (w.model_phase == kMselModelWait) return;
  math::Vec3Lerp(GuestPtr<be_f32>(ends.address() + 24), GuestPtr<be_f32>(ends.address()),
                 GuestPtr<be_f32>(ends.address() + 12), t);
  w.model_position[0] = position[0].get() + motion[0];
  w.model_position[1] = position[1].get() + motion[1];
  w.model_position[2] = position[2];
  // Must come before the matrix is built, because the rebuild loads the type's angles that the
  // matrix uses.
  if ((w.flags & kRebuildFlags) != 0u) RebuildModel(w, EntryOf(w.shown_type));
  BuildMatrix(w, motion);
  UpdateModelInstance(w);
}

}  // namespace korvend::score
