#pragma once
// Compiled modules kept on disk between runs, one file per shader text, entry
// point and stage, so a start-up whose texts compiled before reads them
// instead of compiling. A file is used only when it holds the very text,
// entry point, stage and compiler it was made from and its checksum holds; a
// damaged, foreign or outdated file is ignored and written again. Files are
// written whole under a temporary name and then renamed into place.

#include "platform/shader_compiler/shader_microcode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::shader_compiler {

struct CachedModule {
  std::vector<uint32_t> words;
  std::string log;
};

// $XDG_CACHE_HOME/korvend, else $HOME/.cache/korvend; empty when neither is set.
std::filesystem::path DefaultCacheFolder();

// Where CompileHlslToSpirv keeps its modules from now on; an empty path (the
// default) keeps none.
void UseModuleCache(const std::filesystem::path& folder);
const std::filesystem::path& ModuleCacheFolder();

// Which compiler and settings made a module: part of every file's identity.
std::string_view CompilerIdentity();

std::optional<CachedModule> LoadCachedModule(const std::filesystem::path& folder, std::string_view text,
                                             std::string_view entry_point, ShaderStage stage);
// False (the cache is only an aid; nothing is logged) when the file could not
// be written.
bool StoreCachedModule(const std::filesystem::path& folder, std::string_view text, std::string_view entry_point,
                       ShaderStage stage, const CachedModule& module);

// The file a text's module is kept in.
std::filesystem::path CachedModulePath(const std::filesystem::path& folder, std::string_view text,
                                       std::string_view entry_point, ShaderStage stage);

}  // namespace korvend::shader_compiler
