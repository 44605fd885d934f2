#pragma once
// The graphics device's set-up: the device and a second one that display
// lists record into, the present parameters, the frame resources (render
// target, two front buffers, vertex and index rings), the GL state groups
// and the set-up shaders, then one cleared frame presented from front
// buffer 0.

#include <cstdint>

namespace korvend::render {

// Frame resources.
constexpr uint32_t kBackBufferWidth = 1280;
constexpr uint32_t kBackBufferHeight = 720;
constexpr uint32_t kBackBufferFormat = 0x18280186;
constexpr uint32_t kFrontBufferFormat = 0x28280106;

// 1, or 0 when the device or the secondary device cannot be created; then
// nothing of the context is set up.
uint32_t InitGraphicsDevice();
// The context set-up (called by InitGraphicsDevice): always 1.
uint32_t SetupGlContext();

}  // namespace korvend::render
