/*
 * Runs the draw services' life cycle around the one global asset module. InitDrawServices must
 * come first, since the other two work on the state it sets up. ResetDrawFrame then runs between
 * passes, and ShutdownDrawServices gives back what start-up acquired.
 */
#include "game/draw/draw_services.h"

#include "game/data/file_load_request.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layers.h"
#include "game/draw/image_constants_banks.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_module_flags.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/screen_effects/render_targets.h"
#include "game/scene/scene_bank.h"

#include <cstring>

namespace korvend::draw {
namespace {

// The banks that stay loaded from start-up to shutdown.
constexpr uint32_t kResidentBanks[] = {2, 3, 7};

// Entries of the render-target table that serve as the auxiliary targets.
constexpr uint32_t kFirstAuxTargetEntry = 12;
constexpr uint32_t kSecondAuxTargetEntry = 13;

void ReadyAuxTarget(uint32_t target) {
  // The state calls sit between push and pop, which must stay paired so that the earlier target
  // returns.
  screen_effects::PushRenderTarget(target);
  render::glDisable(render::kGlLighting);
  render::glDisable(render::kGlDepthTest);
  render::glDisable(render::kGlCullFace);
  render::glEnable(render::kGlBlend);
  screen_effects::PopRenderTarget();
}

}  // namespace

void InitDrawServices() {
  DrawAssetModule& module = *gDrawAssetModule;
  // This wipes whole slots, load requests included, so it has to come before the first
  // AcquireAssetSlot below.
  std::memset(static_cast<void*>(module.slots), 0, sizeof(module.slots));
  for (uint32_t k = 0; k < kAssetSlotCount; ++k) module.slots[k].bank = k;
  ResetDrawLayers();
  for (uint32_t bank : kResidentBanks) AcquireAssetSlot(bank);
  module.directory_request = data::CreateFileLoadRequest(kDirectoryFileName.address());
  module.shared_factor = math::kOne.value();
  // ResetDrawFrame renews only shared_factor; this copy is set here and left alone there.
  module.shared_factor_copy = math::kOne.value();
  scene::ResetSceneDataBank();
  module.aux_target_1 = screen_effects::GetRenderTargetEntry(kFirstAuxTargetEntry);
  module.aux_target_2 = screen_effects::GetRenderTargetEntry(kSecondAuxTargetEntry);
  ReadyAuxTarget(module.aux_target_1);
  ReadyAuxTarget(module.aux_target_2);
}

void ResetDrawFrame() {
  ResetDrawLayers();
  // While the game is paused the factor holds, so a fade stays where it is.
  if (player::PlayerModuleFirstFlag() == 0) gDrawAssetModule->shared_factor = math::kOne.value();
}

void ShutdownDrawServices() {
  // Layers are emptied first, so no queued item is left naming images in the banks released below.
  ResetDrawLayers();
  data::DestroyLoadRequest(gDrawAssetModule->directory_request);
  // Zeroed so that the module does not keep the address of a destroyed request.
  gDrawAssetModule->directory_request = 0;
  for (uint32_t bank : kResidentBanks) ReleaseAssetSlot(bank);
}

}  // namespace korvend::draw
