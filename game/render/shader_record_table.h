#pragma once
// The start-up of the shader record table. No shader records exist yet, so
// the table has nothing to build; its binding state is the option block.

namespace korvend::render {

// Unlocks every option and puts it to 0.
void ResetProgramBindings();
// Builds the shader records; there are none yet, so nothing is built.
void BuildShaderRecordTable();

}  // namespace korvend::render
