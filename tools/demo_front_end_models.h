#pragma once
// The front end's element models in scene data bank 2 of the demo data: the
// panel frames (one node per panel kind), the label set's measuring box, the
// panel highlight, the arrows, the menus' marker, the text strip, the
// unlock notice and the stage results' objects, each node showing a bank 2
// picture of its own where its screen wants it (tools/demo_picture_banks.h);
// every entry below the highest the front end names gets a placeholder
// model, which draws nothing, where none is authored.

#include "tools/scene_package_writer.h"

namespace korvend::tools {

// Bank 2 entries of the element models.
inline constexpr uint32_t kDemoMeasureBoxEntry = 16;
inline constexpr uint32_t kDemoHighlightEntry = 17;
inline constexpr uint32_t kDemoArrowEntry = 18;
inline constexpr uint32_t kDemoPresetLayoutEntry = 21;
inline constexpr uint32_t kDemoMarkerEntry = 22;
inline constexpr uint32_t kDemoTextStripEntry = 23;
inline constexpr uint32_t kDemoUnlockNoticeEntry = 26;
inline constexpr uint32_t kDemoPanelFrameEntry = 32;  // also the results screen's backdrop and row cursor
inline constexpr uint32_t kDemoResultsBadgeEntry = 33;
inline constexpr uint32_t kDemoCollectionCursorEntry = 19;

// Grows `bank` to hold every element entry (placeholders in the new ones)
// and puts the element models at their entries.
void AddFrontEndElementModels(ScenePackageSpec& bank);

}  // namespace korvend::tools
