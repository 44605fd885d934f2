#pragma once
// Title-image data of the scene objects' node records.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::scene {

// The owner tag of every node buffer taken from the game heap.
extern ImageConstant<core::ImageText<16>> kSceneNodeBufferOwnerTag;

}  // namespace korvend::scene
