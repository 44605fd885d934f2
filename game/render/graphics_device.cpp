/*
 * Runs the device start-up, ending the program on failure, and the build of the built-in programs.
 */
#include "game/render/graphics_device.h"

#include "game/render/gl/gl_builtin_programs.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_entry_frame.h"
#include "platform/runtime/fatal.h"

namespace korvend::render {

void StartGraphicsDevice() {
  if (InitGraphicsDevice() == 0) {
    vela::FatalError("The graphics device could not be created (InitGraphicsDevice returned 0); "
                     "nothing can be drawn without it");
  }
}

void BuildBuiltinPrograms() {
  // ProgramState() sits inside the lambda, so it is evaluated only when GlEntryFrame runs it.
  GlEntryFrame([] { BuildBuiltinProgramSet(ProgramState()); });
}

}  // namespace korvend::render
