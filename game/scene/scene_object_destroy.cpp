// The end of a scene object, and of the bank module at exit.

#include "game/data/load_request.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/ui/game_memory.h"

namespace korvend::scene {

void DestroySceneObject(SceneHandlePtr handle) {
  if (!handle) return;
  const uint32_t address = handle->address();
  // The handle is empty before anything is freed.
  *handle = SceneObjectHandle();
  if (address == 0) return;
  SceneObject& object = *GuestRecord<SceneObject>(address);
  if (object.node_buffer) ui::FreeGameMemory(object.node_buffer.address());
  object.node_buffer = GuestPtr<SceneNode>();
  if (const GuestPtr<ScenePartTable> table = object.parts) {
    ReleaseScenePartStorage(table);
    core::OperatorDelete(*GuestRecord<be_u32>(table.address()));  // the table's back-pointer block
    core::OperatorDelete(table.address());
  }
  core::OperatorDelete(address);
}

void DestroySceneBankModule(uint32_t module) {
  DestroySceneObject(SceneHandlePtr(module + offsetof(SceneBankModule, object)));
  for (int32_t slot = kSceneBankCount - 1; slot >= 0; --slot) {
    data::ReleaseLoadRequest(module + offsetof(SceneBankModule, slots) + slot * sizeof(SceneDataBank) +
                             offsetof(SceneDataBank, request));
  }
}

void ExitSceneBankModule() { DestroySceneBankModule(gSceneBankModule.address()); }

}  // namespace korvend::scene
