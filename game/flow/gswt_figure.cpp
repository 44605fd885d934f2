// 'GSWT' figures: the model instance made while a figure is shown, its
// travel along the path, the sway once it has arrived, its world matrix and
// update, and figure 0's hold input with the two aura effects.

#include "game/flow/gswt_task.h"
#include "game/effects/effect_state_params.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/vector_helpers.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_update_params.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/text/image_constants_text.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::flow {
namespace {

struct FigureClass {
  int32_t model_class;
  uint32_t light_entries[3];  // alone; own figure; other figure
};
constexpr FigureClass kTypeOneClass{3, {0x14, 0x17, 0x1A}};
constexpr FigureClass kTypeTwoClass{2, {0x15, 0x18, 0x1B}};
constexpr FigureClass kDefaultClass{1, {0x13, 0x16, 0x19}};

constexpr uint32_t kVariantCount = 5;
constexpr uint32_t kInstanceFlags = 1;
constexpr uint32_t kNoOwnerWord = 0xFFFFFFFFu;
constexpr int32_t kHoldButton = 5;
constexpr uint32_t kEffectADescriptor = 0x021F0000;
constexpr uint32_t kEffectBDescriptor = 0x02200000;
constexpr int32_t kEffectCount = 30;

// Types other than 1 and 2, negative ones included, fall back to model class 1.
const FigureClass& ClassOfType(int32_t type) {
  if (type == 1) return kTypeOneClass;
  return type == 2 ? kTypeTwoClass : kDefaultClass;
}

// In roster play the entry depends on the player id as well as the figure. For type 1 and id 0,
// figure 0 gets 0x17 and figure 1 gets 0x1A; with another id the two are swapped.
uint32_t LightEntry(const GswtWork& w, int32_t index, const FigureClass& figure_class) {
  if (w.roster_play == 0u) return figure_class.light_entries[0];
  const bool own_second = player::PlayerGetId() == 0;
  const bool second = (index == 0) == own_second;
  return figure_class.light_entries[second ? 1 : 2];
}

// Figure 0 takes its type and variant from the player record, figure 1 from the roster entry. Both
// are read again on each attempt, so a retry after a failed creation uses the current values.
void CreateFigureInstance(GswtWork& w, int32_t index) {
  GswtFigure& f = w.figures[index];
  const int32_t type = index == 0 ? player::PlayerGetType(-1) : static_cast<int32_t>(roster::RosterEntryLowNibble());
  uint32_t variant = index == 0 ? static_cast<uint32_t>(player::PlayerGetVariant(-1)) : roster::RosterEntryHighNibble();
  const FigureClass& figure_class = ClassOfType(type);
  f.light_entry = LightEntry(w, index, figure_class);
  // The comparison is unsigned, so a negative player variant becomes a huge number and also ends
  // up as variant 0.
  if (variant >= kVariantCount) variant = 0;
  f.model = scene::CreateModelInstance(figure_class.model_class, static_cast<int32_t>(variant), 0, kInstanceFlags,
                                       kNoOwnerWord);
}

// Moves progress towards the unit by one over the travel's length in frames. With 20 frames each
// update adds 0.05, so the figure arrives after about 20 updates; a length of zero or less arrives
// at once. The clamp keeps the later interpolation between the path's two ends.
void StepTravel(GswtFigure& f) {
  const float unit = *math::kOne;
  const int32_t frames = tasks::ScaleByFrameFactorToInt(*math::kCentringFactor);
  float progress = frames > 0 ? f.progress + unit / static_cast<float>(frames) : unit;
  if (progress >= unit) progress = unit;
  if (progress < 0.0f) progress = *math::kZero;
  f.progress = progress;
}

// The four sway values; the phases move only once the figure has arrived,
// and the second half of each cycle (cosine at or below zero) at double speed.
void StepSway(GswtFigure& f, float sway[kGswtSwayChannels]) {
  // StepTravel clamps progress to exactly the unit, so this stays true once the path is finished.
  const bool arrived = f.progress >= *math::kOne;
  const double full_turn = *scene::kSpinLimit;
  for (int32_t k = 0; k < kGswtSwayChannels; ++k) {
    const GswtSway& channel = (*GswtSwayTable)[static_cast<size_t>(k)];
    float phase = f.sway_phase[k];
    if (arrived) {
      // The divisor is the cycle's length in updates at normal speed. At 120 a step is 1/120 of a
      // turn; the slow half takes about 60 updates and the doubled half about 30, so the cycle
      // really lasts about 90.
      const double step = full_turn / static_cast<double>(*text::kTabAdvanceScale * channel.period);
      phase = static_cast<float>(phase + step);
      // The test uses the phase after the first step, so the update that crosses into the second
      // half already moves twice.
      if (std::cos(static_cast<double>(phase)) <= *math::kZero) phase = static_cast<float>(phase + step);
      while (phase > full_turn) phase = static_cast<float>(phase - full_turn);
      f.sway_phase[k] = phase;
    }
    // Phases start at zero because the set-up clears the work area. A travelling figure therefore
    // sways by amplitude * sin(0) = 0, and the sway grows from rest on arrival instead of jumping.
    sway[k] = static_cast<float>(channel.amplitude * std::sin(static_cast<double>(phase)));
  }
}

// Rebuilds the matrix from identity on each update, so nothing accumulates. Sway 0 and 1 shift x
// and y, while 2 and 3 are added to the X and Z angles after scaling and so are not scaled
// themselves. The order of the calls matters, since rotations and translations do not commute.
void BuildMatrix(GswtFigure& f, GuestPtr<be_f32> position, const float sway[kGswtSwayChannels]) {
  const GswtPath& path = *f.path;
  const float scale = *scene::kAngleScale;
  GuestPtr<be_f32> m = GuestPtrTo(&f.matrix[0]);
  std::memcpy(static_cast<void*>(f.matrix), static_cast<const void*>(math::IdentityMatrix.get()), sizeof(f.matrix));
  math::ApplyTranslation(m, position);
  math::ApplyRotationX(m, path.angles[0] * scale + sway[2]);
  math::ApplyRotationY(m, path.angles[1] * scale);
  math::ApplyRotationZ(m, path.angles[2] * scale + sway[3]);
  math::ApplyTranslationXYZ(m, sway[0], sway[1], *math::kZero);
}

void UpdateInstance(GswtFigure& f) {
  GuestStackScratch scratch(sizeof(scene::ModelUpdateParams));
  auto* params = scratch.as<scene::ModelUpdateParams>();
  // Scratch memory is cleared first so that the parameters not set below reach the update as zero.
  std::memset(static_cast<void*>(params), 0, sizeof(*params));
  params->flags = scene::kParamsPrimary;
  std::memcpy(params->matrix, f.matrix, sizeof(params->matrix));
  scene::UpdateModelInstanceByType(f.model, GuestPtr<scene::ModelUpdateParams>(scratch.address()));
}

// A press starts the hold at once, but a release ends it only after hold_time has passed the
// scaled minimum. With a minimum of 1, a one-update tap sets hold_time to 1; the next update keeps
// the hold because 1 < 1 fails and counts to 2; the one after clears it.
void UpdateHoldFlag(GswtFigure& f) {
  const bool down = tasks::TestPadButton(0, kHoldButton) != 0;
  if ((f.flags & kGswtHoldFlag) == 0u) {
    if (down) f.flags = f.flags | kGswtHoldFlag;
  } else if (!down && static_cast<float>(tasks::ScaleByFrameFactorToInt(*math::kOne)) < f.hold_time) {
    f.flags = f.flags & ~kGswtHoldFlag;
  }
  f.hold_time = (f.flags & kGswtHoldFlag) == 0u ? float{*math::kZero} : f.hold_time + *math::kOne;
}

// Creates the effect if its word is zero, otherwise passes the new matrix to the existing one. A
// creation that returns zero is therefore tried again on the next held update.
void KeepEffect(be_u32& effect, uint32_t descriptor, uint32_t block, uint32_t zero_word) {
  if (effect == 0u) {
    effect = effects::CreateHandledEffectObjectB(descriptor, GuestPtr<be_f32>(block), zero_word, kEffectCount);
  } else {
    effects::SetEffectStateParams(effect, 0, 0, GuestPtr<be_f32>(block));
  }
}

void UpdateHoldEffects(GswtFigure& f) {
  if ((f.flags & kGswtHoldFlag) == 0u) {
    for (be_u32* effect : {&f.effect_a, &f.effect_b}) {
      if (*effect == 0u) continue;
      // Detaching takes the address of the word, not its value. Clearing the word afterwards lets
      // the next hold create a new effect and keeps GswtExit from detaching this one again.
      effects::DetachLinkedObject(GuestPtrTo(effect).address());
      *effect = 0u;
    }
    f.effect_ramp = *math::kZero;
    return;
  }
  GuestStackScratch scratch(sizeof(f.matrix) + 4);
  std::memcpy(scratch.as<uint8_t>(), f.matrix, sizeof(f.matrix));
  // The zero word sits directly behind the matrix copy in the same scratch block, hence the four
  // extra bytes.
  const uint32_t zero_word = scratch.address() + uint32_t{sizeof(f.matrix)};
  *GuestRecord<be_u32>(zero_word) = 0u;
  KeepEffect(f.effect_a, kEffectADescriptor, scratch.address(), zero_word);
  KeepEffect(f.effect_b, kEffectBDescriptor, scratch.address(), zero_word);
  // The ramp waits for effect A; effect B alone does not move it. DrawHoldMarker copies the ramp
  // into the marker.
  if (f.effect_a == 0u) return;
  const float ramp = f.effect_ramp + *math::kOne;
  const float limit = *kGswtEffectRampLimit;
  f.effect_ramp = ramp >= limit ? limit : ramp;
}

void AnimateFigure(GswtFigure& f, int32_t index) {
  if (!f.path) {
    // Nothing sets up a path for figure 1 outside roster play.
    if (f.path_warned == 0u) {
      VELA_LOG("flow", spdlog::level::warn, "GSWT figure {} is shown without a path record; it stays where it is",
               index);
      // Limits the warning to one per set-up, as the flag is cleared with the work area.
      f.path_warned = 1;
    }
    return;
  }
  StepTravel(f);
  GuestStackScratch position(3 * sizeof(be_f32));
  GswtPath& path = *f.path;
  GuestPtr<be_f32> at(position.address());
  math::Vec3Lerp(at, GuestPtrTo(&path.start[0]), GuestPtrTo(&path.end[0]), f.progress);
  float sway[kGswtSwayChannels];
  StepSway(f, sway);
  BuildMatrix(f, at, sway);
  UpdateInstance(f);
  // The hold input belongs to figure 0. It comes after BuildMatrix so that the effects receive
  // this update's matrix.
  if (index != 0) return;
  UpdateHoldFlag(f);
  UpdateHoldEffects(f);
}

}  // namespace

// Brings the model in line with the shown flag: shown without a model creates one, hidden with a
// model destroys it, and hidden without one does nothing. A model created here is animated in the
// same update, so it does not wait a frame for its matrix.
void UpdateGswtFigure(GswtWork& w, int32_t index) {
  GswtFigure& f = w.figures[index];
  if (!f.model) {
    if (f.shown == 0u) return;
    CreateFigureInstance(w, index);
    if (!f.model) return;  // tried again next frame
  } else if (f.shown == 0u) {
    scene::DestroyModelInstance(f.model);
    // The handle must be emptied, or showing the figure again would animate a destroyed instance.
    // Progress and sway phases are kept, so the figure would resume where it was.
    f.model = GuestPtr<scene::ModelInstance>();
    return;
  }
  AnimateFigure(f, index);
}

}  // namespace korvend::flow
