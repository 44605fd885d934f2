#pragma once
// The pool's depth-faded sprite: drawn at a ground position under a given
// matrix, tilted about x by its view depth and faded out near the camera
// and far from it. Reached only through the static word that holds its
// address.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::object_pool {

inline constexpr uint32_t kDepthFadedSprite = 0x0015001F;
inline constexpr uint32_t kDepthFadedSpriteVariant = 1;

// The first argument is not read; position and matrix are guest addresses.
void DrawDepthFadedSprite(uint32_t unused, uint32_t position, uint32_t matrix);
// The tilt and alpha at view depth z (negative in front of the camera).
float DepthSpriteTilt(float z);
float DepthSpriteAlpha(float z);

// Written when the image loads: DrawDepthFadedSprite's address.
extern LinkedImageConstant<be_u32> kDepthFadedSpriteDraw;

}  // namespace korvend::object_pool
