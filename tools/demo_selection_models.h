#pragma once
// The selection scene's models in scene bank 4, which game step 5 holds
// (pictures in image bank 5): entry 0 the main figure with its four
// variant parts, entry 2 the side figure and the two backdrop objects, the
// first carrying the caption's part. Every group carries the shared pairs
// and each type's turn, idle and confirm labels.

#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoSelectionMainEntry = 0;
inline constexpr uint32_t kDemoSelectionSceneEntry = 2;

// The pictures in node order: the main figure, the backdrop, the side
// figure, the second backdrop, then the four variant parts. Entry k of the
// list is image bank 5's entry DemoSelectionScenePictureImage(k).
std::vector<ScreenPicture> DemoSelectionScenePictures();
int32_t DemoSelectionScenePictureImage(size_t k);
// Entry 1 keeps the bank's one-of-each-kind model.
void AddSelectionSceneModels(ScenePackageSpec& bank4);

}  // namespace korvend::tools
