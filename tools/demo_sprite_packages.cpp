#include "tools/demo_sprite_packages.h"

#include "tools/demo_craft_elements.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace korvend::tools {
namespace {

constexpr uint32_t kModelInstancePackage = 21;

}  // namespace

// Elements not named here are one-quad fillers that nothing draws by number.
const ElementMapEntry kModelInstanceElementMap[] = {
    {0x14, 0x14, "the showcase's spinning sprites and the player's boost sprite (one quad)"},
    {0x1D, 0x2B, "the model instances' node, mount and facing sprites, the roster's boost sprite (one quad each)"},
    {kCraftFirstElement, kCraftFirstElement + kCraftElementCount - 1,
     "the player's craft: five parts in four colour variants (model types 1-3, 40-42)"},
};
const size_t kModelInstanceElementMapSize = std::size(kModelInstanceElementMap);

uint32_t DemoPackageElementCount(uint32_t slot) {
  if (slot != kModelInstancePackage) return 3;
  uint32_t count = 0;
  for (const ElementMapEntry& entry : kModelInstanceElementMap) count = std::max(count, entry.last + 1);
  return count;
}

SpriteModelSpec DemoPackageModel(uint32_t slot) {
  char base[8];
  std::snprintf(base, sizeof(base), "pkg%02u", slot);
  SpriteModelSpec spec = DemoSpriteModel(base, DemoPackageElementCount(slot));
  if (slot == kModelInstancePackage) {
    std::vector<SpriteElementSpec> craft = DemoCraftElements();
    for (uint32_t k = 0; k < kCraftElementCount; ++k) spec.elements[kCraftFirstElement + k] = std::move(craft[k]);
  }
  return spec;
}

}  // namespace korvend::tools
