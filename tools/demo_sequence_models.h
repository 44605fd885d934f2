#pragma once
// The game-flow screens' models in scene data bank 2 of the demo data: the
// continue screen of task 'GSCT' (entry 10, a node for every slot with every
// range of the screen), the two game-over shows of task 'GSGO' (entries 11
// and 13), the loading icon of task 'LDIC' (entry 25, node "load_icon") and
// the overlay message of task 54 (entry 4: groups "msg_single" and
// "msg_multi", each a dark plate with the text locators "p_text_l" and
// "p_text_r", and the open and close labels). Their pictures are bank 2's, which stays
// loaded.

#include "tools/scene_package_writer.h"

namespace korvend::tools {

inline constexpr uint32_t kDemoContinueEntry = 10;
inline constexpr uint32_t kDemoGameOverEntry = 11;
inline constexpr uint32_t kDemoGameOverAltEntry = 13;
inline constexpr uint32_t kDemoLoadingIconEntry = 25;
inline constexpr uint32_t kDemoOverlayEntry = 4;
// The overlay model's label times: open from 0, close from the open's end.
inline constexpr float kDemoOverlayOpenEnd = 12.0f;
inline constexpr float kDemoOverlayCloseEnd = 30.0f;

// Puts the models at their entries; `bank` already holds every entry up to
// the highest of them.
void AddSequenceScreenModels(ScenePackageSpec& bank);

}  // namespace korvend::tools
