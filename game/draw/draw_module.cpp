/*
 * Builds the pool and the asset module as two separate globals, and ties the module's teardown to
 * process exit. Teardown runs from the highest index down in both arrays, the reverse of the order
 * ConstructDrawAssetModule fills them.
 */
#include "game/draw/draw_module.h"

#include "game/data/load_request.h"
#include "game/draw/draw_layers.h"
#include "game/draw/image_constants_draw.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::draw {

void ConstructDrawAssetModule(GuestPtr<DrawAssetModule> module) {
  for (AssetSlot& slot : module->slots) data::InitLoadRequest(GuestPtrTo(&slot.request).address());
  for (DrawLayer& layer : module->layers) ConstructDrawLayer(GuestPtrTo(&layer));
}

void DestroyDrawAssetModule() {
  DrawAssetModule& module = *gDrawAssetModule;
  // A layer's teardown is just this change of class table; its entries are not walked.
  for (int j = kDrawLayerCount - 1; j >= 0; --j) module.layers[j].class_table = kDrawLayerBaseClass.address();
  for (int k = kAssetSlotCount - 1; k >= 0; --k) {
    data::ReleaseLoadRequest(GuestPtrTo(&module.slots[k].request).address());
  }
}

void ConstructDrawLayerEntryPoolGlobal() { ConstructDrawLayerEntryPool(GuestPtrTo(gDrawLayerEntryPool.get())); }

void ConstructDrawAssetModuleGlobal() {
  ConstructDrawAssetModule(GuestPtrTo(gDrawAssetModule.get()));
  // Registered only after construction, so the exit handler finds a module that is already built.
  crt::atexit(GuestAddressOf<&DestroyDrawAssetModule>());
}

}  // namespace korvend::draw
