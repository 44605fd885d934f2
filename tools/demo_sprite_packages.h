#pragma once
// The demo sprite packages' models, and the element map of the
// model-instance package (21), which says whose every element is.

#include "tools/sprite_package_writer.h"

#include <cstdint>

namespace korvend::tools {

// A run of package-21 elements and the code that draws them.
struct ElementMapEntry {
  uint32_t first;
  uint32_t last;  // inclusive
  const char* author;
};
extern const ElementMapEntry kModelInstanceElementMap[];
extern const size_t kModelInstanceElementMapSize;

// How many elements the demo package in `slot` holds: 3, but the ground's
// package (24) holds 13, up to the key registry's sprite 12, the posed
// figure's (33) its 15 parts, packages 20 and 22 hold the ground's tiles
// after their three, and the model instances' package (21) reaches the end
// of its element map.
uint32_t DemoPackageElementCount(uint32_t slot);

// The model of the demo package in `slot`: DemoSpriteModel's one-quad
// elements "pkgNN_MM", each in a colour of its own with normals and both
// sides drawn (the stage's props draw them), but package 21 keeps its bare
// fillers, but for the node and mount sprites the nodes draw, and holds the
// player's craft at the craft's elements, and package 33 is the posed
// figure's ground sprite and body parts.
SpriteModelSpec DemoPackageModel(uint32_t slot);

// The texture pack of the demo package in `slot`: `ids.size()` white 8 x 8
// textures (package 5 with its id table), but the ground package's (24)
// texture 1 is striped, so that its scrolling sprite 12 shows its scroll.
std::vector<uint8_t> DemoPackagePack(uint32_t slot, const std::vector<uint32_t>& ids);

}  // namespace korvend::tools
