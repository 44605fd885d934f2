#include "game/render/graphics_device.h"

#include "game/render/gl/gl_device_setup.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/logging.h"

namespace korvend::render {

void StartGraphicsDevice() {
  if (InitGraphicsDevice() == 0) {
    vela::FatalError("The graphics device could not be created (InitGraphicsDevice returned 0); "
                     "nothing can be drawn without it");
  }
}

void BuildBuiltinPrograms() {
  VELA_LOG("render", spdlog::level::debug, "No built-in programs: there is no program set to build yet");
}

}  // namespace korvend::render
