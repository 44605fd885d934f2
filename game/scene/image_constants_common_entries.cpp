/*
 * Builds the effect list that the common parts record points at by address: four entries with
 * flags 0, then one holding kEffectEntryEnd, which closes the list.
 */
#include "game/scene/image_constants_common_entries.h"

namespace korvend::scene {
namespace {

InstanceEffectEntry Entry(uint32_t kind, float x, float y, float z) {
  InstanceEffectEntry e{};
  e.flags = 0u;
  e.kind = kind;
  e.position[0] = x;
  e.position[1] = y;
  e.position[2] = z;
  e.direction[2] = 1.0f;
  return e;
}

std::array<InstanceEffectEntry, kCommonEffectEntryCount + 1> CommonEntries() {
  std::array<InstanceEffectEntry, kCommonEffectEntryCount + 1> entries{};
  entries[0] = Entry(0, 0.0f, 0.0f, 6.0f);
  entries[1] = Entry(3, 0.0f, -1.5f, 0.0f);
  entries[2] = Entry(4, -5.0f, -1.0f, 1.0f);
  entries[3] = Entry(5, 5.0f, -1.0f, 1.0f);
  // The end entry sits at the index given by the count, so raising the count without filling the
  // new slots leaves zeroed kind-0 entries in front of it.
  entries[kCommonEffectEntryCount].flags = kEffectEntryEnd;
  return entries;
}

}  // namespace

ImageConstant<std::array<InstanceEffectEntry, kCommonEffectEntryCount + 1>> CommonEffectEntries{"CommonEffectEntries",
                                                                                             CommonEntries()};

}  // namespace korvend::scene
