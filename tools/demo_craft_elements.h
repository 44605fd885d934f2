#pragma once
// The player's craft in the model-instance package: five parts (fuselage,
// two wings, fin, canopy), each a coloured box of textured quads, in four
// colour variants. Element kCraftFirstElement + kCraftParts * v + p is part
// p of variant v; every part is built about the point its node turns it.

#include "tools/sprite_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kCraftFirstElement = 0x30;
inline constexpr uint32_t kCraftParts = 5;
inline constexpr uint32_t kCraftVariants = 4;
inline constexpr uint32_t kCraftElementCount = kCraftParts * kCraftVariants;

// The kCraftElementCount elements in element order, named "craft<v>_<part>".
std::vector<SpriteElementSpec> DemoCraftElements();

}  // namespace korvend::tools
