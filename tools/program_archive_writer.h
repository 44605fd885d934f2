#pragma once
// The program archive of the shader record table: every program that the
// group descriptions (game/render/shader_record/shader_group_descriptions.h)
// name, written in HLSL from one template per stage with the key's digits
// choosing the texture units, compiled into "KVSH" containers and stored as
// gzip entries of an "FArC" archive.

#include "game/render/shader_record/shader_group_descriptions.h"
#include "tools/archive_writer.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvend::tools {

// The HLSL text of the program filed under `key` in `group`.
std::string ProgramText(const render::ShaderGroupDescription& group, std::string_view key, bool vertex);

struct ProgramSource {
  std::string name;  // "<group>@<key>"
  std::string text;
  bool vertex = false;
};
// Every distinct program of the descriptions, in description order.
std::vector<ProgramSource> ProgramSources();

struct CompiledPrograms {
  std::vector<ArchiveFile> files;  // "KVSH" containers, to be compressed
  std::string error;               // names the program that did not compile
};
CompiledPrograms CompilePrograms();

// The archive of every compiled program.
BuiltArchive BuildProgramArchive();

}  // namespace korvend::tools
