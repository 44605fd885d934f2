#pragma once
// The keyed activities' marker board in the demo data: on bank 2's entry 32
// (the panel frame model) a group per marker node name ("mk_NN" and its
// "d" and "a" forms, on a ring about the screen's centre) that shows a dim
// picture while idle and a bright one from the lighting label on, and the
// centre's group "act_ctr" with its ring, its core (shown from the
// reaction label on) and a node per player type and variant; every group
// holds the labels of every pair the boards play. The pictures are bank 2
// entries after the stage events'.

#include "tools/scene_package_writer.h"

#include <cstdint>

namespace korvend::tools {

// Unlit marker, lit marker, centre ring, centre core, player node.
inline constexpr uint32_t kDemoActivityMarkerPictures = 5;
uint32_t DemoActivityMarkerImages();

void AddActivityMarkerNodes(SceneModelSpec& model);

}  // namespace korvend::tools
