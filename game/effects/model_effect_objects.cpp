/*
 * Creates five kinds of one-model effect objects and poses their models on update. A creator has
 * BeginModelEffect take a pool object and make its model, then fills the payload through
 * SetEffectStateParams or by direct writes. The update routine installed with the object reads the
 * payload back and hands the model a matrix or a position. Most updates build that matrix on the
 * shared matrix stack, where every push needs its pop before the routine returns.
 */
#include "game/effects/model_effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/math/angles.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/player/player_vector_queries.h"
#include "game/views/view_position.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <bit>
#include <cmath>

namespace korvend::effects {
namespace {

constexpr uint32_t kModelSpriteParam = 21;
constexpr uint32_t kFacingDrawFlags = 4;
constexpr uint32_t kPlacedDrawFlags = 9;

// Steps 1 to 3 of every creator: a pool object of the layout with its model
// shown; 0 (the object given up) when the model cannot be made.
uint32_t BeginModelEffect(uint32_t layout, uint32_t model_id, uint32_t update) {
  const uint32_t object = NewModelEffectObject();
  if (object == 0u) return 0;
  ModelEffectHeader& o = ModelEffect<ModelEffectHeader>(object);
  o.type = layout;
  const uint32_t key = models::CreateModel(model_id, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  // Given up before a key or a handler is stored, so the purge has no model to release.
  if (key == 0u) return AbandonModelEffect(object);
  o.key = key;
  InstallModelEffectHandlers(object, update);
  models::SetModelPartVisible(key, 0, 1);
  return object;
}

uint32_t KeyOf(uint32_t object) { return ModelEffect<ModelEffectHeader>(object).key; }

void StartModel(uint32_t key) { models::StartModelAnimation(key, ClearFloat->get(), UnitFloat->get()); }

// SetEffectStateParams with one float, from a guest copy of it.
void SetStateFloat(uint32_t object, float value, GuestPtr<be_f32> matrix) {
  // SetEffectStateParams takes a guest address, which a host float does not have. The scratch copy
  // lasts only until this function returns.
  GuestStackScratch scratch(sizeof(be_f32));
  *scratch.as<be_f32>() = value;
  SetEffectStateParams(object, 0, scratch.address(), matrix);
}

void CopyVector(be_f32 (&to)[3], uint32_t from) {
  // An address of 0 leaves the target as it was in the new object.
  if (from == 0u) return;
  const be_f32* v = GuestRecord<be_f32>(from);
  for (int i = 0; i < 3; ++i) to[i] = v[i];
}

// Multiplies in double and rounds once at the end. Narrowing b to float first could change the
// last bit of the result.
float DoubleProduct(float a, double b) { return static_cast<float>(static_cast<double>(a) * b); }

// The sized model's frame on top of the pushed identity.
void PlaceAxisAligned(math::MatrixPtr matrix, be_f32* t, math::Vec3Ptr t_ptr, float s) {
  math::MatrixPushLoad(matrix);
  math::MatrixGetTranslation(t_ptr);
  math::MatrixPop();
  t[2] = t[2].get() - kSizedModelDrop->get();
  math::MatrixPushIdentity();
  math::MatrixTranslateVec(t_ptr);
  math::MatrixScale(s, s, UnitFloat->get());
}

// Unlike the axis-aligned form, this keeps the source's first two Euler angles. The result is
// again left on the stack for the caller to pop.
void PlaceOriented(math::MatrixPtr matrix, be_f32* t, math::Vec3Ptr t_ptr, be_f32* e, math::Vec3Ptr e_ptr, float s) {
  math::MatrixPushLoad(matrix);
  math::MatrixGetEulerAngles(math::MatrixPtr(), e_ptr);
  math::MatrixGetTranslation(t_ptr);
  math::MatrixPop();
  math::MatrixPushIdentity();
  // Only x and z come from the source; y is a fixed height, so the model does not follow the
  // matrix up or down.
  math::MatrixTranslate(t[0], kSizedModelHeight->get(), t[2].get() - kSizedModelOrientedDrop->get());
  // The third angle is overwritten after the read and before the rotation, so the source's turn
  // about that axis is lost.
  e[2] = ClearFloat->get();
  math::MatrixRotateZYXVec(e_ptr);
  const auto& scales = *kSizedModelScales;
  math::MatrixScale(DoubleProduct(s, scales[0]), DoubleProduct(s, scales[1]), DoubleProduct(s, scales[2]));
}

uint32_t MakeScaledModel(uint32_t matrix, uint32_t translation, uint32_t scale);
uint32_t MakeSizedModel(uint32_t matrix, uint32_t form, float value);

}  // namespace

uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix) {
  const uint32_t object =
      BeginModelEffect(kModelMatrixEffectLayout, kMatrixModelId, GuestAddressOf<&UpdateModelMatrixEffect>());
  if (object == 0u) return 0;
  // The animation has to be running before the first update, because UpdateModelMatrixEffect marks
  // the object finished as soon as it finds the model not playing.
  StartModel(KeyOf(object));
  models::SetModelSpriteParam(KeyOf(object), kModelSpriteParam);
  SetEffectStateParams(object, 0, 0, matrix);
  return object;
}

uint32_t CreateTypeEightEffectObject(uint32_t matrix, uint32_t translation, uint32_t scale) {
  const uint32_t object = MakeScaledModel(matrix, translation, scale);
  // The creation is done before the note, so a failed call is logged as well, with result 0.
  return NoteModelEffectCall(EffectCallKind::kCreateTypeEightEffectObject, {matrix, translation, scale},
                             {.matrix = matrix, .position = translation, .block = scale, .block_words = 3}, object);
}

uint32_t CreateModelEffectObject(uint32_t matrix, uint32_t unused, uint32_t form, float value) {
  const uint32_t object = MakeSizedModel(matrix, form, value);
  // The float is logged as its raw bits among the integer arguments, so 1.0 appears as 0x3F800000;
  // factor carries it as a number.
  return NoteModelEffectCall(EffectCallKind::kCreateModelEffectObject,
                             {matrix, unused, form, std::bit_cast<uint32_t>(value)},
                             {.matrix = matrix, .factor = value}, object);
}

namespace {

uint32_t MakeScaledModel(uint32_t matrix, uint32_t translation, uint32_t scale) {
  const uint32_t object =
      BeginModelEffect(kScaledModelLayout, kScaledModelId, GuestAddressOf<&UpdateScaledModelMatrixEffect>());
  if (object == 0u) return 0;
  models::SetModelSpriteParam(KeyOf(object), kModelSpriteParam);
  ScaledModelEffect& o = ModelEffect<ScaledModelEffect>(object);
  // The two vectors are written straight into the payload; only the matrix goes through
  // SetEffectStateParams.
  CopyVector(o.translation, translation);
  CopyVector(o.scale, scale);
  SetEffectStateParams(object, 0, 0, GuestPtr<be_f32>(matrix));
  return object;
}

uint32_t MakeSizedModel(uint32_t matrix, uint32_t form, float value) {
  const uint32_t object =
      BeginModelEffect(kSizedModelLayout, kSizedModelId, GuestAddressOf<&UpdateSizedModelEffect>());
  if (object == 0u) return 0;
  SetStateFloat(object, value, GuestPtr<be_f32>(matrix));
  ModelEffect<SizedModelEffect>(object).axis_aligned = static_cast<uint8_t>(form);
  return object;
}

}  // namespace

uint32_t CreateModelEffectObjectD(float strength) {
  const uint32_t object = BeginModelEffect(kFacingModelLayout, kFacingModelId, GuestAddressOf<&UpdateModelEffect12>());
  if (object == 0u) return 0;
  models::SetModelDrawFlags(KeyOf(object), kFacingDrawFlags);
  // No matrix is given: UpdateModelEffect12 works out the placement from the view and the player
  // on each call.
  SetStateFloat(object, strength, GuestPtr<be_f32>());
  return object;
}

uint32_t CreatePlacedModelEffect(uint32_t position) {
  const uint32_t object = BeginModelEffect(kPlacedModelLayout, kPlacedModelId, GuestAddressOf<&UpdatePlacedModel>());
  if (object == 0u) return 0;
  models::SetModelDrawFlags(KeyOf(object), kPlacedDrawFlags);
  StartModel(KeyOf(object));
  SetEffectStateParams(object, 0, position, GuestPtr<be_f32>());
  return object;
}

void UpdateModelMatrixEffect(uint32_t object) {
  MatrixModelEffect& o = ModelEffect<MatrixModelEffect>(object);
  models::SetModelPartMatrix(o.head.key, 0, FieldPtr(o.matrix));
  // This is the flag IsObjectFlagSet reports to the owner. The matrix has already been set for
  // this last pass.
  if (models::IsModelPlaying(o.head.key) == 0u) o.head.flags = o.head.flags | kEffectFinished;
}

void UpdateScaledModelMatrixEffect(uint32_t object) {
  ScaledModelEffect& o = ModelEffect<ScaledModelEffect>(object);
  // The result goes to scratch and the stored matrix stays untouched; writing it back would add
  // the translation and scale again on every update.
  GuestStackScratch scratch(sizeof(be_f32) * 16);
  const math::MatrixPtr placed(scratch.address());
  math::MatrixPushLoad(FieldPtr(o.matrix));
  math::MatrixTranslateVecUnchecked(FieldPtr(o.translation));
  // Scaling comes after the translation, so the offset itself is not scaled.
  math::MatrixScale(o.scale[0], o.scale[1], o.scale[2]);
  math::MatrixStore(placed);
  models::SetModelPartMatrix(o.head.key, 0, placed);
  models::SetModelPartVisible(o.head.key, 0, 1);
  math::MatrixPop();
}

void UpdateSizedModelEffect(uint32_t object) {
  SizedModelEffect& o = ModelEffect<SizedModelEffect>(object);
  const float v = o.value;
  // One value drives both size and opacity: the scale is value * slope + base, rounded once by
  // fma, while the alpha is the value itself. At value 0 the scale is the base and the alpha 0.
  const float s = static_cast<float>(std::fma(static_cast<double>(v), static_cast<double>(kSizedModelSlope->get()),
                                              static_cast<double>(kSizedModelBase->get())));
  // The matrix must stay the first member, since the code below passes the scratch address itself
  // as the matrix address.
  struct Locals {
    be_f32 placed[16];
    be_f32 t[4];
    be_f32 e[4];
  };
  GuestStackScratch scratch(sizeof(Locals));
  Locals& l = *scratch.as<Locals>();
  const math::Vec3Ptr t_ptr(scratch.address() + offsetof(Locals, t));
  if (o.axis_aligned != 0u) {
    PlaceAxisAligned(FieldPtr(o.matrix), l.t, t_ptr, s);
  } else {
    PlaceOriented(FieldPtr(o.matrix), l.t, t_ptr, l.e, math::Vec3Ptr(scratch.address() + offsetof(Locals, e)), s);
  }
  math::MatrixStore(math::MatrixPtr(scratch.address()));
  // Balances the identity that either placing helper left pushed.
  math::MatrixPop();
  models::SetModelPartAlpha(o.head.key, 0, v);
  models::SetModelPartMatrix(o.head.key, 0, math::MatrixPtr(scratch.address()));
}

// At the view position, turned toward the player, rolled against the view.
void UpdateModelEffect12(uint32_t object) {
  FacingModelEffect& o = ModelEffect<FacingModelEffect>(object);
  struct Locals {
    be_f32 placed[16];
    be_f32 view[4];
    be_f32 angles[4];
    be_f32 player[4];
    be_f32 turn[4];
  };
  GuestStackScratch scratch(sizeof(Locals));
  Locals& l = *scratch.as<Locals>();
  const float zero = ClearFloat->get();
  for (int i = 0; i < 4; ++i) l.view[i] = l.angles[i] = l.player[i] = l.turn[i] = zero;
  // Turns a host pointer into the locals into its guest address by adding the byte offset. The
  // view vector follows 16 floats, so it lies at scratch + 64, and the angles at + 80.
  auto at = [&](be_f32* field) {
    return GuestPtr<be_f32>(scratch.address() +
                            static_cast<uint32_t>(reinterpret_cast<uint8_t*>(field) - reinterpret_cast<uint8_t*>(&l)));
  };
  views::GetViewPosition(at(l.view));
  views::GetViewAngles(at(l.angles));
  player::PlayerGetPosition(at(l.player));
  // From here on this holds the direction from the view to the player, no longer a position.
  // VectorToAngles needs the difference.
  for (int i = 0; i < 3; ++i) l.player[i] = l.player[i].get() - l.view[i].get();
  math::VectorToAngles(at(l.player), at(l.turn));
  math::MatrixPushIdentity();
  math::MatrixTranslateVec(at(l.view));
  math::MatrixRotateY(l.turn[1]);
  math::MatrixRotateX(l.turn[0]);
  // The roll is the view's own third angle negated; the other two turns come from the direction to
  // the player.
  math::MatrixRotateZ(-l.angles[2].get());
  math::MatrixStore(at(l.placed));
  math::MatrixPop();
  const float strength = o.strength;
  // Strength 0 still leaves an alpha of UnitFloat times the scalar, and an animation speed of
  // UnitFloat.
  models::SetModelPartAlpha(o.head.key, 0, (UnitFloat->get() + strength) * kFacingModelScalar->get());
  models::SetModelPartMatrix(o.head.key, 0, at(l.placed));
  models::SetModelAnimSpeed(o.head.key, std::fma(strength, kFacingModelRate->get(), UnitFloat->get()));
}

// Passes the position alone, with null for the other two transforms, and never sets the finished
// flag, so the end of the object has to come from elsewhere.
void UpdatePlacedModel(uint32_t object) {
  PlacedModelEffect& o = ModelEffect<PlacedModelEffect>(object);
  models::SetModelNodeTransform(o.head.key, 0, FieldPtr(o.position), GuestPtr<be_f32>(), GuestPtr<be_f32>());
}

}  // namespace korvend::effects
