#pragma once
// The demo posed figure's package (33): element 0 the ground sprite, a dark
// disc flat on the ground, then the body's parts and the variant parts as
// coloured boxes about the demo skeleton's rest pose (figure space, the
// root 1 above the ground, the head near 2): 1 pelvis, 2 torso, 3 head,
// 4-5 left and right arm, 6-7 left and right hand, 8-9 left and right
// leg, 10 a cap, 11 a crown, 12 its plume, 13 a staff in the right hand,
// 14 a lamp in the left.

#include "tools/sprite_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kFigurePackage = 33;
inline constexpr uint32_t kFigureElementCount = 15;

// The kFigureElementCount elements in element order, named "fig_<part>".
std::vector<SpriteElementSpec> DemoFigureElements();

}  // namespace korvend::tools
