#pragma once
// The renderer's start-up steps: the graphics device and the built-in
// programs.
//
// The built-in program set is not built yet: its step says so once in the
// log.

namespace korvend::render {

// The framework's device step: InitGraphicsDevice, and the end of the
// program when it returns 0, since every later GL call expects a device.
void StartGraphicsDevice();
// Compiles the built-in program set. Called once by the framework's start-up.
void BuildBuiltinPrograms();

}  // namespace korvend::render
