#pragma once
// The start-up of the shader record table: the binding state reset, and the
// build of ShaderGroupTable from the group sources of the title image and
// the compiled programs of the program data file.

#include <cstdint>

namespace korvend::render {

// InitShaderBindingState: every slot unlocked and 0, the options-used flag
// and both current programs 0, the pending program list emptied.
void ResetProgramBindings();

// Loads the program data file into heap 5 and builds the five groups from
// it. Without data nothing is built. Runs once, at boot.
void BuildShaderRecordTable();

// What the build walks: the group source table (entries 1..count), the
// selector table and the key separator text, all guest addresses.
struct ShaderBuildSources {
  uint32_t groups = 0;
  uint32_t group_count = 0;
  uint32_t selectors = 0;
  uint32_t separator = 0;
};
ShaderBuildSources ImageShaderBuildSources();

// The build over an archive block already in memory: parse it into
// ProgramDataArchive, append the groups to ShaderGroupTable, sort it and
// empty the directory again. False, with nothing built, when the block is
// not an archive.
bool BuildShaderGroups(uint32_t block, uint32_t size, const ShaderBuildSources& sources);

// The key part of a program name: after the first character of the first
// separator, or the whole name without one.
uint32_t ProgramKeyOf(uint32_t name, uint32_t separator);

// Gives `program` the code of archive entry `name` for the vertex target
// (non-zero) or the fragment target. A missing entry loads nothing; so does
// one that cannot be buffered or read (logged with the name).
void LoadProgramFromArchive(uint32_t program, uint32_t name, uint32_t vertex);

// Loads every pending program in list order, then empties the list.
void LoadPendingPrograms();

}  // namespace korvend::render
