#pragma once
// The image's shader texts that the start-up and the boot's tasks compile,
// handed to the shader compiler's workers as soon as the image is laid out,
// so that each compile request finds its program made or being made. A text
// the game changes before its request is compiled afresh then.

namespace korvend::stage {

// The framework's programs, the boot's and the screen effect task's.
void CompileStartupProgramsAhead();
// Only those BootGameTasks itself compiles.
void CompileBootProgramsAhead();

}  // namespace korvend::stage
