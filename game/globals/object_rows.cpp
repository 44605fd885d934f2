/*
 * Runs the small start-up steps of single objects and lists them, with their exit stubs, as guest
 * functions at fixed addresses. Most rows only forward a pinned address to the module that does
 * the building. Two rows register an exit stub through crt::atexit: one puts a class word back,
 * the other destroys the scene objects behind the handles that its initialiser cleared.
 */
#include "game/globals/object_rows.h"

#include "game/data/startup_tables.h"
#include "game/memory/heap_set.h"
#include "game/render/clear_word.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/scene/scene_object.h"
#include "platform/crt/exit_handlers.h"
#include "platform/crt/heap_functions.h"

namespace korvend::globals {
namespace {

constexpr uint32_t kStaticBaseObjectStub = 0x825011B8;
constexpr uint32_t kSpriteSceneHandlesStub = 0x82501398;

// The class the image's object is built as, above the base class.
constexpr uint32_t kStaticObjectClass = 0x820029E8;

GuestGlobal<uint8_t> gHeapProbe{"HeapProbe", PinnedAt{0x825BEEE4}};
GuestGlobal<uint8_t> gHeapNameObject{"HeapNameObject", PinnedAt{0x825BEEE5}};
// One byte is enough here because this code uses the global only for its address, which
// BuildStartupMapRow hands on.
GuestGlobal<uint8_t> gStartupMap{"StartupMap", PinnedAt{0x8394C388}};
GuestGlobal<uint8_t> gStartupTable{"StartupTable", PinnedAt{0x8394C389}};

void ProbeHeap() { core::PrimeHeapSet(); }

// The object's construction copies its name into buffers of its own frame;
// nothing of it outlives the call.
void ConstructHeapNameObject() {}

// Nothing is constructed at this point: the image already gives the object its class word, so only
// the exit half is left to register.
void RegisterStaticBaseObjectStub() { crt::atexit(kStaticBaseObjectStub); }

// Replaces the image's class word 0x820029E8 with the base class's 0x820029EC; the object itself
// is a single word here and nothing is freed.
void RestoreStaticBaseObjectClass() { *kStaticBaseObject = kStaticBaseObjectBaseClass; }

// A zero-size block of the C heap, freed at once.
void TouchCHeap() { crt::free(crt::malloc(0)); }

void BuildStartupMapRow() { data::BuildStartupMap(gStartupMap.address()); }

void BuildStartupTableRow() { data::BuildStartupTable(gStartupTable.address()); }

void ConstructGlLayerStateRow() { render::ConstructGlLayerState(render::gGlLayerState.address()); }

// Clears the handles before the stub is registered, so the destroy pass at exit finds either zero
// or what was stored after start-up.
void ClearSpriteSceneHandles() {
  for (uint32_t handle : kSpriteSceneHandleAddresses) render::ClearWord(GuestPtr<be_u32>(handle));
  crt::atexit(kSpriteSceneHandlesStub);
}

// Walks the handle table backwards, from 0x84A3E6F0 down to 0x84A3E648, the reverse of the
// clearing order.
void DestroySpriteSceneHandles() {
  for (auto handle = kSpriteSceneHandleAddresses.rbegin(); handle != kSpriteSceneHandleAddresses.rend(); ++handle) {
    scene::DestroySceneObject(scene::SceneHandlePtr(*handle));
  }
}

}  // namespace

ImageConstant<be_u32> kStaticBaseObject{"StaticBaseObject", PinnedAt{0x82514F90}, be_u32{kStaticObjectClass}};

// The GL layer state and the sprite scene handles are left out, because their memory belongs to
// globals defined elsewhere.
std::span<GuestGlobalBase* const> ObjectRowGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gHeapProbe, &gHeapNameObject, &gStartupMap, &gStartupTable, &kStaticBaseObject,
  };
  return globals;
}

std::span<const GuestFunctionDef> ObjectRowFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FA890, ProbeHeap),
      GUEST_FUNCTION_AT(0x824FA8A0, RegisterStaticBaseObjectStub),
      GUEST_FUNCTION_AT(kStaticBaseObjectStub, RestoreStaticBaseObjectClass),
      GUEST_FUNCTION_AT(0x824FA8B0, ConstructHeapNameObject),
      GUEST_FUNCTION_AT(0x824FA8C0, TouchCHeap),
      GUEST_FUNCTION_AT(0x824FA8F8, BuildStartupMapRow),
      GUEST_FUNCTION_AT(0x824FA908, BuildStartupTableRow),
      GUEST_FUNCTION_AT(0x824FA918, ConstructGlLayerStateRow),
      GUEST_FUNCTION_AT(0x824FBA28, ClearSpriteSceneHandles),
      GUEST_FUNCTION_AT(kSpriteSceneHandlesStub, DestroySpriteSceneHandles),
  };
  return functions;
}

}  // namespace korvend::globals
