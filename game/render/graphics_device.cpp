#include "game/render/graphics_device.h"

#include "game/render/vblank_counter.h"
#include "platform/runtime/logging.h"

namespace korvend::render {

void InitGraphicsDevice() {
  VELA_LOG("render", spdlog::level::debug, "No graphics device: there is no Direct3D device to create yet");
  StartVblankCounting();
}

void BuildBuiltinPrograms() {
  VELA_LOG("render", spdlog::level::debug, "No built-in programs: there is no shader compiler to build them yet");
}

}  // namespace korvend::render
