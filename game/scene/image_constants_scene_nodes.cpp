/*
 * Defines the owner tag "SceneNodes", a sixteen-character image text that marks node buffers.
 */
#include "game/scene/image_constants_scene_nodes.h"

namespace korvend::scene {

ImageConstant<core::ImageText<16>> kSceneNodeBufferOwnerTag{"kSceneNodeBufferOwnerTag",
                                                            core::MakeImageText<16>("SceneNodes")};

}  // namespace korvend::scene
