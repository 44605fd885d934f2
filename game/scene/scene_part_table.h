#pragma once
// The name-sorted part records of a scene object's part table.

#include "game/scene/scene_object.h"

#include <string_view>

namespace korvend::scene {

// The record named `name`, nullptr when none (binary search, byte order).
ScenePartRecord* FindScenePartRecord(ScenePartTable& table, std::string_view name);
// The record named like the guest string at `name`, inserted in order when
// absent; nullptr when the reserved storage is full.
ScenePartRecord* InsertScenePartRecord(ScenePartTable& table, uint32_t name);

}  // namespace korvend::scene
