// Drawing, as far as the part table: every draw empties the table and fills
// it again, here with the parts registered for the object, and sorts it.
// Nothing is drawn yet.

#include "game/scene/scene_object.h"

#include <map>

namespace korvend::scene {

namespace {

std::map<uint32_t, std::vector<ScenePartRecord>> gRegisteredParts;  // by object address
std::vector<SceneObjectDraw> gDraws;

}  // namespace

void DrawSceneObject(SceneHandlePtr handle) {
  if (!handle || !*handle) return;
  SceneObject& object = **handle;
  gDraws.push_back({handle.address(), handle->address(), object.time});
  if (!object.parts) return;
  ClearScenePartTable(object.parts);
  const auto registered = gRegisteredParts.find(handle->address());
  if (registered == gRegisteredParts.end()) return;
  for (const ScenePartRecord& record : registered->second) AppendScenePart(object.parts, record);
  if (registered->second.size() >= 2) SortScenePartTable(object.parts);
}

int32_t RegisterScenePart(SceneHandlePtr handle, uint32_t name, float x, float y, float value16) {
  if (!handle || !*handle || name == 0) return 0;
  ScenePartRecord record{};
  record.name = name;
  record.values[0] = x;
  record.values[1] = y;
  record.values[4] = value16;
  gRegisteredParts[handle->address()].push_back(record);
  return 1;
}

const std::vector<SceneObjectDraw>& SceneObjectDraws() { return gDraws; }

void ClearSceneObjectDraws() {
  gRegisteredParts.clear();
  gDraws.clear();
}

}  // namespace korvend::scene
