#pragma once
// The renderer's start-up steps: the graphics device and the built-in
// programs.

namespace korvend::render {

// The framework's device step: InitGraphicsDevice, and the end of the
// program when it returns 0, since every later GL call expects a device.
void StartGraphicsDevice();
// Puts the program block into its initial state and compiles the built-in
// program set (gl_builtin_programs.h). Called once by the framework's
// start-up, right after the device step.
void BuildBuiltinPrograms();

}  // namespace korvend::render
