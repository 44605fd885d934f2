#pragma once
// What the composer's passes share: the mirror target, the scene-layer
// test of the depth clamp and the push and pop of both matrices around a
// view.

#include <cstdint>

namespace korvend::figures {

// The render target the mirrored layers are drawn into and the sprite layer
// pass samples on texture unit 6.
inline constexpr uint32_t kMirrorTarget = 11;
inline constexpr int32_t kMirrorViewId = 3;

// Both scene-layer tests that keep the later batches depth-clamped.
bool SceneLayerClampsBatches();
// Projection and modelview pushed (true) or popped, the modelview left
// selected.
void SaveOrRestoreMatrices(bool save);

}  // namespace korvend::figures
