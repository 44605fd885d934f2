#pragma once
// The stage director's demo models: scene bank 7's backdrop (model 0), the
// caption (1, its three caption nodes), the figure show (2, the show's 25
// nodes with the marker's, the alternative and the exit animations) and the
// scene layer's layer object (3); and scene bank 2's screen markers (8, and
// 15 the stock display's), the marker node with its four labels. The
// pictures are the two of bank 2 that scene bank 7's kind model names.

#include "tools/scene_package_writer.h"

#include <string>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoBackdropEntry = 0;
inline constexpr uint32_t kDemoCaptionEntry = 1;
inline constexpr uint32_t kDemoFigureShowEntry = 2;
inline constexpr uint32_t kDemoLayerObjectEntry = 3;
inline constexpr uint32_t kDemoStageMarkerEntry = 8;
inline constexpr uint32_t kDemoStockMarkerEntry = 15;

// The names the director selects and plays, as the title data holds them.
std::vector<std::string> DemoShowNodeNames();
std::vector<std::string> DemoCaptionNodeNames();
std::vector<std::string> DemoMarkerLabels();
std::vector<std::string> DemoFigureAltLabels();
std::vector<std::string> DemoExitLabels();
inline const char* const kDemoMarkerNode = "marker";
inline const char* const kDemoLayerObjectNode = "layer";

// Replaces bank 7's models 0..3.
void AddDirectorModels(ScenePackageSpec& bank7);
// Models 8 and 15 of bank 2 (placeholders are added up to them).
void AddStageMarkerModels(ScenePackageSpec& bank2);

}  // namespace korvend::tools
