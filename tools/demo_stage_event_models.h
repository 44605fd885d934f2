#pragma once
// The stage events' demo models in scene data bank 2: the choice markers
// (entry 1: a node per marker name, each carrying every look's labels), the
// ending's lead-in (9), the ready model (12), the ending's closing model
// (45) and the stage banner (48: its two fixed nodes and a node for each of
// stages 0..5). Every node shows a bank 2 picture of its own, image
// kDemoStageEventImages + k for the k-th of DemoStageEventPictures().

#include "tools/demo_picture_banks.h"
#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoChoiceMarkerEntry = 0x01;
inline constexpr uint32_t kDemoLeadInEntry = 0x09;
inline constexpr uint32_t kDemoReadyEntry = 0x0C;
inline constexpr uint32_t kDemoClosingEntry = 0x2D;
inline constexpr uint32_t kDemoBannerEntry = 0x30;
// Bank 2 entries of the models' pictures, after the selection's.
inline constexpr uint32_t kDemoStageEventImages = kDemoSelectionCursorImage + 1;
// Frames the ready model plays, and the banner.
inline constexpr float kDemoReadyEndTime = 120.0f;
inline constexpr float kDemoBannerEndTime = 180.0f;

// Every model's pictures in entry order: the markers', the lead-in's, the
// ready model's, the closing model's and the banner's.
std::vector<ScreenPicture> DemoStageEventPictures();

// Puts the five models at their entries, growing `bank` to hold them.
void AddStageEventModels(ScenePackageSpec& bank);

}  // namespace korvend::tools
