/*
 * Makes and steps effect objects that each drive one model, placed by a matrix or by a position. A
 * creator takes a new object, and an install function then makes the model, fills the object and
 * registers the matching update function. That update places the model again from the object's own
 * fields, then runs StepHandled, which carries the options, speed and alpha into the model and
 * raises the auto-remove and finished flags. Both layouts share this code through HandledFields.
 * Failure travels up as 0, with Finish giving up an object whose model could not be made.
 */
#include "game/effects/handled_effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/math/matrix_stack.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::effects {
namespace {

// The point number passed to both lookups in FetchReferencePoint, whether or not a group is named.
constexpr uint32_t kReferencePoint = 4;

// The fields both layouts keep after their placement.
struct HandledFields {
  // These members are references, so a write through a HandledFields lands in the effect object
  // itself. Passing the struct by value copies the references and not the fields, and it must not
  // outlive the object.
  be_f32& alpha;
  be_f32& speed;
  be_u32& options;
  be_u32& state;
  be_i32& point_group;
};

// The initialisers follow the member order of HandledFields. Alpha and speed share a type, as do
// options and state, so swapping either pair would still compile.
HandledFields FieldsOf(HandledModelEffect& o) { return {o.alpha, o.speed, o.options, o.state, o.point_group}; }
HandledFields FieldsOf(HandledPointModelEffect& o) { return {o.alpha, o.speed, o.options, o.state, o.point_group}; }

uint32_t Visible(uint32_t options) { return (options & kHandledHidden) != 0u ? 0u : 1u; }

// The started bit is set together with the start call, so StepHandled can tell a model that was
// held back from one already running and starts it once.
void StartModel(uint32_t key, be_u32& state) {
  models::StartModelAnimation(key, ClearFloat->get(), UnitFloat->get());
  state = state | kHandledStarted;
}

// Steps 2 to 9 of the installation, after the placement.
void InstallHandled(ModelEffectHeader& head, HandledFields f, uint32_t key, uint32_t options, uint32_t sprite_param,
                    uint32_t update) {
  // The object keeps its own copy of the option word. Updates read this copy, not the address the
  // creator was given.
  f.options = options;
  models::SetModelPartVisible(key, 0, Visible(options));
  models::SetModelSpriteParam(key, sprite_param);
  if ((options & kHandledKeepPaused) == 0u) StartModel(key, f.state);
  if ((options & kHandledSpecialByte) != 0u) models::SetModelSpecialByte(key, 1);
  if ((options & kHandledDrawFlags) != 0u) models::SetModelDrawFlags(key, 4);
  if ((options & kHandledAutoRemove) != 0u) head.flags = head.flags | kEffectAutoRemove;
  InstallModelEffectHandlers(GuestPtrTo(&head).address(), update);
}

// The fields common to both layouts' installation; the new key.
uint32_t BeginHandled(ModelEffectHeader& head, HandledFields f, uint32_t model_id, uint32_t type) {
  // The model is made before any field is written, which is what leaves the object unchanged on
  // failure.
  const uint32_t key = models::CreateModel(model_id, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  if (key == 0u) return 0;
  head.key = key;
  // Clearing the state has to come before InstallHandled, where StartModel may set the started
  // bit; done later it would make the first update start the model again.
  f.state = 0;
  head.type = type;
  head.run_state = 1;
  f.alpha = UnitFloat->get();
  // A negative group selects the lookup without a group in FetchReferencePoint.
  f.point_group = -1;
  f.speed = UnitFloat->get();
  return key;
}

// The options arrive as the address of one word, not as the bits; address 0 is never read and
// counts as no options.
uint32_t ReadOptions(uint32_t options) { return options == 0u ? 0u : GuestRecord<be_u32>(options)->get(); }

// The stage reference point the options' point mode reads: point 4 of the
// current group, or of the group the object names.
void FetchReferencePoint(int32_t point_group, math::Vec3Ptr out) {
  // The three coordinates are set first, so a lookup that writes nothing still leaves defined
  // values for the matrix code.
  be_f32* r = GuestRecord<be_f32>(out.address());
  r[0] = r[1] = r[2] = ClearFloat->get();
  if (point_group < 0) {
    figures::GetBrmvPointPosition(kReferencePoint, out);
  } else {
    figures::GetBrmvGroupPointPosition(kReferencePoint, static_cast<uint32_t>(point_group), out);
  }
}

// Steps 3 to 10 of the updates, after the placement.
void StepHandled(ModelEffectHeader& head, HandledFields f) {
  const uint32_t key = head.key;
  const uint32_t options = f.options;
  float factor = UnitFloat->get();
  if ((options & kHandledDivideByClock) != 0u) {
    // The quotient is worked out in double and then narrowed. With UnitFloat at 1 and a clock rate
    // of 2, the factor is 0.5, and an object speed of 3 reaches the model as 1.5.
    factor = static_cast<float>(static_cast<double>(UnitFloat->get()) / static_cast<double>(tasks::GetGameClockRate()));
  }
  const bool paused = (options & kHandledKeepPaused) != 0u;
  if ((f.state & kHandledStarted) != 0u) models::SetModelPaused(key, paused ? 1u : 0u);
  // Runs when the pause option is cleared on a model that was installed paused. The started bit is
  // tested again below, so a model started here also gets its speed in the same step.
  if (!paused && (f.state & kHandledStarted) == 0u) StartModel(key, f.state);
  if ((f.state & kHandledStarted) != 0u) models::SetModelAnimSpeed(key, factor * f.speed.get());
  // Repeated at each step so that an option set after the installation takes effect. The flag is
  // only ever added here; clearing the option later does not remove it.
  if ((options & kHandledAutoRemove) != 0u) head.flags = head.flags | kEffectAutoRemove;
  if (models::IsModelPlaying(key) == 0u) head.flags = head.flags | kEffectFinished;
  // Alpha and visibility are sent at each step, so a change to the object's fields shows at its
  // next update.
  models::SetModelPartAlpha(key, 0, f.alpha);
  models::SetModelPartVisible(key, 0, Visible(options));
}

uint32_t Finish(uint32_t object, uint32_t ok) { return ok != 0u ? object : AbandonModelEffect(object); }

}  // namespace

uint32_t InstallEffectHandlerA(uint32_t object, uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                               uint32_t sprite_param) {
  HandledModelEffect& o = ModelEffect<HandledModelEffect>(object);
  const uint32_t key = BeginHandled(o.head, FieldsOf(o), model_id, kHandledEffectLayout);
  if (key == 0u) return 0;
  if (matrix) {
    // Copies the big-endian floats as raw bytes, so the caller's matrix is not needed after the
    // install.
    std::memcpy(o.matrix, matrix.get(), sizeof(o.matrix));
  } else {
    std::memcpy(o.matrix, math::IdentityMatrix->data(), sizeof(o.matrix));
  }
  InstallHandled(o.head, FieldsOf(o), key, ReadOptions(options), sprite_param,
                 GuestAddressOf<&UpdateModelEffectObjectA>());
  return 1;
}

uint32_t InstallEffectHandlerB(uint32_t object, uint32_t model_id, GuestPtr<be_f32> position, uint32_t options,
                               uint32_t sprite_param) {
  HandledPointModelEffect& o = ModelEffect<HandledPointModelEffect>(object);
  const uint32_t key = BeginHandled(o.head, FieldsOf(o), model_id, kHandledPointEffectLayout);
  if (key == 0u) return 0;
  for (int i = 0; i < 3; ++i) o.position[i] = position ? position.get()[i].get() : ClearFloat->get();
  InstallHandled(o.head, FieldsOf(o), key, ReadOptions(options), sprite_param,
                 GuestAddressOf<&UpdateModelEffectObjectB>());
  return 1;
}

// In point mode the model goes to T(point) x the object's matrix; the
// object's matrix itself is left as it is, so the point is applied once.
void UpdateModelEffectObjectA(uint32_t object) {
  HandledModelEffect& o = ModelEffect<HandledModelEffect>(object);
  if ((o.options & kHandledReferencePoint) == 0u) {
    models::SetModelPartMatrix(o.head.key, 0, FieldPtr(o.matrix));
  } else {
    // Room for a 16-float matrix followed by 4 floats for the point, which therefore starts 64
    // bytes in. The scratch has to stay in scope until SetModelPartMatrix has read the matrix.
    GuestStackScratch scratch(sizeof(be_f32) * (16 + 4));
    const math::MatrixPtr placed(scratch.address());
    const math::Vec3Ptr point(scratch.address() + 16 * sizeof(be_f32));
    FetchReferencePoint(o.point_group, point);
    math::MatrixPushIdentity();
    math::MatrixTranslateVec(point);
    math::MatrixMultiply(FieldPtr(o.matrix));
    // The product has to be stored before the pop discards it. The pop matches the push above, so
    // the caller's matrix stack is left as it was.
    math::MatrixStore(placed);
    math::MatrixPop();
    models::SetModelPartMatrix(o.head.key, 0, placed);
  }
  StepHandled(o.head, FieldsOf(o));
}

// The point mode fetches its point and places the model at the object's
// own position all the same.
void UpdateModelEffectObjectB(uint32_t object) {
  HandledPointModelEffect& o = ModelEffect<HandledPointModelEffect>(object);
  if ((o.options & kHandledReferencePoint) != 0u) {
    GuestStackScratch scratch(sizeof(be_f32) * 4);
    FetchReferencePoint(o.point_group, math::Vec3Ptr(scratch.address()));
  }
  models::SetModelNodeTransform(o.head.key, 0, FieldPtr(o.position), GuestPtr<be_f32>(), GuestPtr<be_f32>());
  StepHandled(o.head, FieldsOf(o));
}

namespace {

uint32_t MakeHandled(uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options, uint32_t sprite_param) {
  const uint32_t object = NewModelEffectObject();
  if (object == 0u) return 0;
  return Finish(object, InstallEffectHandlerA(object, model_id, matrix, options, sprite_param));
}

}  // namespace

uint32_t CreateHandledEffectObject(uint32_t model_id, uint32_t matrix, uint32_t options) {
  const uint32_t object = MakeHandled(model_id, GuestPtr<be_f32>(matrix), options, kDefaultHandledSpriteParam);
  return NoteModelEffectCall(EffectCallKind::kCreateHandledEffectObject, {model_id, matrix, options},
                             {.matrix = matrix, .block = options, .block_words = 1}, object);
}

uint32_t CreateHandledEffectObjectB(uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                                    int32_t sprite_param) {
  const uint32_t object = MakeHandled(model_id, matrix, options, static_cast<uint32_t>(sprite_param));
  return NoteModelEffectCall(EffectCallKind::kCreateHandledEffectObjectB,
                             {model_id, matrix.address(), options, static_cast<uint32_t>(sprite_param)},
                             {.matrix = matrix.address()}, object);
}

uint32_t CreateHandledEffectObjectC(uint32_t model_id, uint32_t position, uint32_t options) {
  uint32_t object = NewModelEffectObject();
  if (object != 0u) {
    object = Finish(object, InstallEffectHandlerB(object, model_id, GuestPtr<be_f32>(position), options,
                                                  kDefaultHandledSpriteParam));
  }
  return NoteModelEffectCall(EffectCallKind::kCreateHandledEffectObjectC, {model_id, position, options},
                             {.position = position, .block = options, .block_words = 1}, object);
}

uint32_t CreateHandledEffectObjectAtPoint(uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                                          int32_t point_group, int32_t sprite_param) {
  const uint32_t object = MakeHandled(model_id, matrix, options, static_cast<uint32_t>(sprite_param));
  // Written after the install because BeginHandled resets the group to -1. That is early enough,
  // since only the updates read it.
  if (object != 0u) ModelEffect<HandledModelEffect>(object).point_group = point_group;
  return object;
}

}  // namespace korvend::effects
