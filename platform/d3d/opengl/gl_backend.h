#pragma once
// The Direct3D runtime's backend on the host's OpenGL 4.5 core. Device calls
// make the backend's context current on the calling thread (the thread that
// owns the device, one at a time). Resource calls may come on any thread and
// are queued for the next device call; Present comes on the blank thread and
// makes no GL call (gl_present_sink.h). Guest data is converted to host order
// on upload; a stream, index range or level that runs outside its resource or
// committed guest memory is clipped or skipped and logged once per resource.

#include "platform/d3d/backend.h"
#include "platform/d3d/opengl/gl_context.h"
#include "platform/d3d/opengl/gl_present_sink.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvend::d3d::opengl {

struct GlBackendState;

// RGBA8 pixels, rows top-down, as read back for tests.
struct GlImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the image.
  uint32_t At(uint32_t x, uint32_t y) const;
};

// A depth texture's depths in 0..1, in the same row order, as read back for tests.
struct GlDepthImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<float> depth;  // width * height values

  // The depth at (x, y); -1 outside the image.
  float At(uint32_t x, uint32_t y) const;
};

class GlBackend final : public D3DBackend {
 public:
  // `sink` may be null (tests): Present then only keeps the frame.
  GlBackend(GlContext& context, GlPresentSink* sink);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

#define KORVEND_D3D_DECLARE(Name, Params, Args) void Name KORVEND_D3D_WITH_DEVICE Params override;
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_DECLARE)
#undef KORVEND_D3D_DECLARE
#define KORVEND_D3D_DECLARE(Name, Params, Args) void Name Params override;
  KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_DECLARE)
#undef KORVEND_D3D_DECLARE

  // Test-only read-backs (they wait for the GPU); face 0 of a cube. A
  // surface or texture the backend cannot show gives an empty image.
  GlImage ReadBackSurface(uint32_t surface);
  GlImage ReadBackTexture(uint32_t texture, uint32_t level);
  // Empty unless the texture has a depth format.
  GlDepthImage ReadBackDepthTexture(uint32_t texture, uint32_t level);

 private:
  std::unique_ptr<GlBackendState> state_;
};

}  // namespace korvend::d3d::opengl
