/*
 * Keeps a scrolling texture projection up to date and hands it to the drawing code. UpdateSdclTask
 * runs as the task's update handler and writes the shared gSdclState: parameters first, then the
 * texture, the scroll offset and the matrix built from them. BindSdclTexture only reads that state
 * and puts matrix and texture on the GL units, and UnbindSdclTexture takes the texture off again.
 * InitSdclTask gives the state its starting values, among them an identity matrix.
 */
#include "game/score/sdcl_task.h"

#include "game/flow/game_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_module_flags.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/score/image_constants_shadows.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::score {

GuestGlobal<SdclState> gSdclState{"SdclState"};
GuestGlobal<be_u32> gSdclCandidate{"SdclCandidate"};
GuestGlobal<be_u32> gSdclSecondCandidate{"SdclSecondCandidate"};

namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlTexture8 = 0x84C8;
constexpr uint32_t kGlMatrix3Arb = 0x88C3;
constexpr uint32_t kGlTextureWrapS = 0x2802;
constexpr uint32_t kGlTextureWrapT = 0x2803;
constexpr int32_t kGlRepeat = 0x2901;
constexpr uint32_t kTextureTarget = 0x9000;
// A stage word with this bit set, which includes every negative index such as -1, is passed over.
constexpr uint32_t kUnusedStage = 0x80000000u;

// The material's first word counts its stages (at most the eight it has);
// the first stage whose word has bit 31 clear names a table position and
// ends the search: the texture there, or none for a position outside the
// table. False while no stage names one.
bool FindMaterialTexture(const sprites::SpriteMaterial& material, const sprites::SpritePackageSlot& package,
                         uint32_t& texture) {
  const uint32_t count = std::min<uint32_t>(material.unread_0[0], sprites::kSpriteTextureStages);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t position = static_cast<uint32_t>(material.stages[k].texture_index.get());
    if ((position & kUnusedStage) != 0u) continue;
    // Valid positions run from 0 to texture_count - 1. With 4 textures, position 4 gives texture 0
    // but still returns true, so FindSdclTexture stops there and tries no further material.
    texture = position < package.texture_count ? GuestRecord<be_u32>(package.texture_names)[position].get() : 0u;
    return true;
  }
  return false;
}

// Copies the parameters anew on every update. Without a current set the state keeps the values it
// last had, or those of InitSdclTask.
void FollowParamSet(SdclState& state) {
  const GuestPtr<object_pool::ParamSetBody> set = object_pool::CallGetCurrentParamSet();
  if (!set) return;
  state.selector = static_cast<uint32_t>(set->sdcl_selector.get());
  state.half_size = set->sdcl_half_size;
  for (int axis = 0; axis < 3; ++axis) {
    state.eye[axis] = set->sdcl_eye[axis];
    state.scroll_rate[axis] = set->sdcl_scroll_rate[axis];
  }
}

// Adds the game's point A and the scroll rate to the offset once per update. While the first
// player module flag is set the point counts as zero and only the rate moves the texture. For one
// axis, offset 1.0, point 0.5 and rate 0.25 give 1.75. The offset is not wrapped here.
void Scroll(SdclState& state) {
  float p[3] = {0.0f, 0.0f, 0.0f};
  if (player::PlayerModuleFirstFlag() == 0u) {
    GuestStackScratch point(3 * sizeof(be_f32));
    flow::GetGamePointA(GuestPtr<be_f32>(point.address()));
    for (int axis = 0; axis < 3; ++axis) p[axis] = point.as<be_f32>()[axis];
  }
  for (int axis = 0; axis < 3; ++axis) {
    const float moved = state.scroll_offset[axis].get() + p[axis];
    state.scroll_offset[axis] = state.scroll_rate[axis].get() + moved;
  }
}

// The GL layer's matrix stacks live with its device: before the device is
// set up (a run without a renderer) the matrix keeps its last value.
void BuildMatrix(SdclState& state) {
  if (CurrentDevice() == 0u) return;
  const float u = kShadowUnit->get(), z = kShadowZero->get(), h = kSdclScale->get();
  const float half = state.half_size;
  // The modelview stack serves as a calculator: the push saves the caller's matrix, the product is
  // read back into the state, and the pop restores what was there. The read must therefore come
  // before the pop.
  glMatrixMode(kGlModelview);
  glPushMatrix();
  glLoadIdentity();
  // Each GL call multiplies on the right, so a point meets the steps in reverse: scroll
  // translation, view, orthographic projection and last this scale. Changing the order of the
  // calls changes the projection.
  glScalef(h, h, h);
  // The box reaches half_size to each side of the view axis: with 10 it is 20 units wide, and a
  // larger value spreads the texture over more of the scene.
  glOrthof(-half, half, -half, half, z, u);
  // The up vector has only a z part, so the eye needs to lie off the z axis for the view to have a
  // defined orientation; InitSdclTask starts it on the y axis.
  LookAt(state.eye[0], state.eye[1], state.eye[2], z, z, z, z, z, kSdclUpZ->get());
  glTranslatef(state.scroll_offset[0], state.scroll_offset[1], state.scroll_offset[2]);
  glGetFloatv(kGlModelviewMatrix, GuestPtrTo(&state.projection_matrix[0]));
  glPopMatrix();
}

}  // namespace

uint32_t CreateSdclTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kSdclTag, 0, kSdclTaskGroup);
  if (!task) {
    VELA_LOG("score", spdlog::level::err, "CreateSdclTask: no task record for 'SDCL'");
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitSdclTask>(), GuestAddressOf<&UpdateSdclTask>(),
                         GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::SetTaskOptions(task, options);
  return 1;
}

void InitSdclTask() {
  SdclState& state = *gSdclState;
  const float u = kShadowUnit->get(), z = kShadowZero->get();
  state.selector = 0;
  state.half_size = kSdclHalfSize->get();
  for (int axis = 0; axis < 3; ++axis) {
    state.eye[axis] = axis == 1 ? u : z;
    state.scroll_rate[axis] = z;
    state.scroll_offset[axis] = z;
  }
  // Elements 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so this writes the identity,
  // which stands until BuildMatrix first runs with a device.
  for (int i = 0; i < 16; ++i) state.projection_matrix[i] = i % 5 == 0 ? u : z;
  // Zero also makes the next update search the package again, so an old gSdclCandidate is
  // overwritten before it can be used.
  state.texture = 0;
}

uint32_t FindSdclTexture() {
  // FindMaterialTexture indexes the package's name table, so a package without one has to be
  // turned away before the search.
  if (sprites::SpriteSlotTextureNames(kSdclPackage) == 0u) return 0;
  const sprites::SpritePackageSlot& package =
      sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kSdclPackage));
  // The loop has no count of its own: it ends at the first material number that yields no
  // material, or at the first material that names a texture position.
  for (uint32_t n = 0;; ++n) {
    const uint32_t material = sprites::GetSpriteElementMaterial(kSdclElement, n);
    if (material == 0u) return 0;
    uint32_t texture = 0;
    if (FindMaterialTexture(*GuestRecord<sprites::SpriteMaterial>(material), package, texture)) return texture;
  }
}

void UpdateSdclTask() {
  SdclState& state = *gSdclState;
  FollowParamSet(state);
  // Without the package the texture name is dropped at once, and the scroll and the matrix stand
  // still until the package is held again.
  if (sprites::IsSpritePackageHeld(kSdclPackage) == 0u) {
    state.texture = 0;
    return;
  }
  // A non-zero selector leaves the texture at 0, so the search then runs on every update and the
  // candidate stays current. When the selector returns to 0 the texture is back in that same
  // update.
  if (state.texture == 0u) *gSdclCandidate = FindSdclTexture();
  state.texture = state.selector == 0u ? gSdclCandidate->get() : 0u;
  Scroll(state);
  BuildMatrix(state);
}

void BindSdclTexture() {
  const SdclState& state = *gSdclState;
  // The name may have been deleted since the last update stored it, so it is checked again here;
  // if a test fails, no GL state is touched.
  if (tasks::IsTaggedTaskAlive(kSdclTag) == 0u || state.texture == 0u || IsTextureDefined(state.texture) != 1u) return;
  glMatrixMode(kGlMatrix3Arb);
  glLoadMatrixf(GuestPtrTo(&state.projection_matrix[0]));
  // Matrix mode and active texture unit are global GL state, so both are put back to modelview and
  // unit 0 for the drawing that follows.
  glMatrixMode(kGlModelview);
  glActiveTexture(kGlTexture8);
  glBindTexture(kTextureTarget, state.texture);
  glTexParameteri(kTextureTarget, kGlTextureWrapS, kGlRepeat);
  glTexParameteri(kTextureTarget, kGlTextureWrapT, kGlRepeat);
  glActiveTexture(kGlTexture0);
}

// Takes no account of the task or its texture, so unit 8 is cleared even if the task ended after
// BindSdclTexture.
void UnbindSdclTexture() {
  glActiveTexture(kGlTexture8);
  glBindTexture(kTextureTarget, 0);
  glActiveTexture(kGlTexture0);
}

uint32_t IsSdclTextureKey(uint32_t key) {
  const int32_t value = static_cast<int32_t>(key);
  return value == sprites::kSpriteLockedSlotA->get() || value == sprites::kSpriteLockedSlotB->get() ? 1u : 0u;
}

}  // namespace korvend::score
