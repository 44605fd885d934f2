#include "game/scene/scene_part_table.h"

#include "generated/default/guest_string.h"

#include <cstring>

namespace korvend::scene {

namespace {

// The first record whose name is not less than `name`.
ScenePartRecord* LowerBound(ScenePartTable& table, std::string_view name) {
  ScenePartRecord* low = table.first.get();
  uint32_t count = (table.end.address() - table.first.address()) / sizeof(ScenePartRecord);
  while (count > 0) {
    uint32_t half = count / 2;
    ScenePartRecord* middle = low + half;
    if (ReadGuestString(middle->name) < name) {
      low = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return low;
}

}  // namespace

ScenePartRecord* FindScenePartRecord(ScenePartTable& table, std::string_view name) {
  if (!table.first) return nullptr;
  ScenePartRecord* found = LowerBound(table, name);
  bool inside = GuestPtrTo(found).address() < table.end.address();
  return inside && ReadGuestString(found->name) == name ? found : nullptr;
}

ScenePartRecord* InsertScenePartRecord(ScenePartTable& table, uint32_t name) {
  if (!table.first) return nullptr;
  std::string_view wanted = ReadGuestString(name);
  if (ScenePartRecord* found = FindScenePartRecord(table, wanted)) return found;
  if (table.end.address() >= table.reserved_end.address()) return nullptr;
  ScenePartRecord* at = LowerBound(table, wanted);
  ScenePartRecord* end = table.end.get();
  std::memmove(static_cast<void*>(at + 1), static_cast<const void*>(at), static_cast<size_t>(end - at) * sizeof(ScenePartRecord));
  *at = ScenePartRecord{};
  at->name = name;
  table.end = GuestPtr<ScenePartRecord>(table.end.address() + sizeof(ScenePartRecord));
  // The positions of later records moved: no cached one may survive.
  table.cache_count = 0;
  table.cache_next = 0;
  return at;
}

}  // namespace korvend::scene
