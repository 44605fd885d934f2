#pragma once
// Title-image data of the stage director and its script: the start-up
// states the director codes walk, the demo stages, the presentations'
// lengths and levels, and the names the figure show and the caption select.
// The marker animations are the scene layer's kMarkerAnimations.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

inline constexpr int32_t kDirectorStartupStateCount = 4;
inline constexpr int32_t kDemoStageCount = 6;
inline constexpr int32_t kShowNodeCount = 25;
inline constexpr int32_t kCaptionNodeCount = 3;
inline constexpr int32_t kFigureAnimationCount = 4;
inline constexpr int32_t kExitAnimationCount = 2;

using ImageName = std::array<char, 16>;

struct DemoStageEntry {
  be_i32 stage;
  be_i32 player_type;
  be_i32 player_variant;
  be_i32 resource_set;
};

struct ShowNodeNameTable {
  ImageName names[kShowNodeCount];
};
struct CaptionNodeNameTable {
  ImageName names[kCaptionNodeCount];
};
struct FigureAnimationNames {
  ImageName names[kFigureAnimationCount];
};
struct ExitAnimationNames {
  ImageName names[kExitAnimationCount];
};

extern ImageConstant<std::array<be_i32, kDirectorStartupStateCount>> kDirectorStartupStates;
extern ImageConstant<std::array<DemoStageEntry, kDemoStageCount>> kDemoStageTable;
// Seconds, scaled to frames by the frame timer's step factor.
extern ImageConstant<be_f32> kDemoStageDuration;
extern ImageConstant<be_f32> kFigureShowDuration;
extern ImageConstant<be_f32> kDisplayLevel;
// Draw layers of the backdrop, the caption and the figures.
extern ImageConstant<be_f32> kBackdropCreateValue;
// kFadeLevel, the caption's level, is the scene layer's (image_constants_scene_layer_elements.h).
extern ImageConstant<be_f32> kFigureCreateValue;
extern ImageConstant<be_f32> kRestoredMusicVolume;
extern ImageConstant<be_f32> kDisplayShowMusicVolume;
extern ImageConstant<be_f32> kFigureShowEffectValue;
extern ImageConstant<be_f32> kFigureShowScalarRate;
extern ImageConstant<std::array<be_f32, 3>> kFourthFigurePosition;
extern ImageConstant<ShowNodeNameTable> kShowNodeNames;
extern ImageConstant<CaptionNodeNameTable> kCaptionNodeNames;
extern ImageConstant<FigureAnimationNames> kFigureAltAnimations;
extern ImageConstant<ExitAnimationNames> kExitAnimations;

// Guest addresses of the names: node n (1..25) of kShowNodeNames, caption
// node of kind 1..3, label i of the alternative and exit animations; 0
// outside.
uint32_t ShowNodeName(int32_t n);
uint32_t CaptionNodeName(int32_t kind);
uint32_t FigureAltAnimationName(int32_t index);
uint32_t ExitAnimationName(int32_t index);

}  // namespace korvend::stage
