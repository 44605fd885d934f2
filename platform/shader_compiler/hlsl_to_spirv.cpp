/*
 * Turns HLSL text into SPIR-V words, reusing earlier work where it can. CompileHlslToSpirv first
 * asks for an ahead result, CompileHlslToSpirvDirect tries the module cache, and
 * CompileWithGlslang does the real work through ParseAndLinkHlsl, which is also open to callers
 * that want the linked program. A text that does not compile comes back as a module with compiled
 * false and glslang's messages in its log.
 */
#include "platform/shader_compiler/hlsl_to_spirv.h"
#include "platform/shader_compiler/compile_ahead.h"
#include "platform/shader_compiler/module_cache.h"

#include "platform/shader_compiler/hlsl_front_end.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <mutex>
#include <thread>

namespace korvend::shader_compiler {
namespace {

// glslang's process-wide tables are built once and kept for the process.
void InitializeGlslangOnce() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

// The console's shader texts are DirectX 9 style (sampler2D, tex2D, COLOR
// semantics); HLSL offsets let register(cN) place a constant at 16 x N bytes.
constexpr auto kMessages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl |
                                                    EShMsgHlslOffsets | EShMsgHlslDX9Compatible);

void AppendLog(std::string& log, const char* part) {
  if (part && *part) log += part;
}

}  // namespace

EShLanguage GlslangStage(ShaderStage stage) {
  return stage == ShaderStage::kVertex ? EShLangVertex : EShLangFragment;
}

bool ParseAndLinkHlsl(std::string_view text, std::string_view entry_point, ShaderStage stage, glslang::TShader& shader,
                      glslang::TProgram& program, std::string& log) {
  InitializeGlslangOnce();
  // The setters below take zero-terminated names, which a string_view does not promise. The text
  // itself goes in with its length.
  std::string entry(entry_point);
  const char* source = text.data();
  int source_length = static_cast<int>(text.size());
  // glslang keeps these pointers rather than copying the text, so the parse has to run while
  // source and source_length are in scope.
  shader.setStringsWithLengths(&source, &source_length, 1);
  shader.setEntryPoint(entry.c_str());
  shader.setSourceEntryPoint(entry.c_str());
  shader.setEnvInput(glslang::EShSourceHlsl, GlslangStage(stage), glslang::EShClientVulkan, 100);
  shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  // Lets the SPIR-V carry the HLSL semantics as UserSemantic decorations.
  shader.setEnvTargetHlslFunctionality1();
  shader.setHlslIoMapping(true);

  bool parsed = shader.parse(GetDefaultResources(), 100, false, kMessages);
  AppendLog(log, shader.getInfoLog());
  // Returns before addShader, so after a failed parse program has no intermediate for the stage.
  if (!parsed) return false;
  program.addShader(&shader);
  bool linked = program.link(kMessages) && program.mapIO();
  AppendLog(log, program.getInfoLog());
  return linked;
}

namespace {

SpirvModule CompileWithGlslang(std::string_view text, std::string_view entry_point, ShaderStage stage) {
  SpirvModule module;
  EShLanguage language = GlslangStage(stage);
  // Declared before program so that it is destroyed after it, because program keeps a pointer to
  // it.
  glslang::TShader shader(language);
  glslang::TProgram program;
  bool linked = ParseAndLinkHlsl(text, entry_point, stage, shader, program, module.log);
  // glslang only warns when the entry function is missing; such a module
  // could never run, so it is a failure here.
  const glslang::TIntermediate* intermediate = program.getIntermediate(language);
  // linked is tested first because intermediate is null after a failed parse.
  if (!linked || intermediate->getNumEntryPoints() == 0) return module;

  spv::SpvBuildLogger logger;
  glslang::SpvOptions options;
  // CompilerIdentity spells out the dialect, the targets and "no-opt". Change it along with these
  // options or the settings in ParseAndLinkHlsl, or cached modules made the old way would still be
  // loaded.
  options.generateDebugInfo = false;
  options.disableOptimizer = true;
  glslang::GlslangToSpv(*intermediate, module.words, &logger, &options);
  module.log += logger.getAllMessages();
  module.compiled = !module.words.empty();
  return module;
}

}  // namespace

SpirvModule CompileHlslToSpirv(std::string_view text, std::string_view entry_point, ShaderStage stage) {
  if (std::optional<SpirvModule> ahead = TakeAheadModule(text, entry_point, stage)) return std::move(*ahead);
  return CompileHlslToSpirvDirect(text, entry_point, stage);
}

SpirvModule CompileHlslToSpirvDirect(std::string_view text, std::string_view entry_point, ShaderStage stage) {
  const std::filesystem::path& folder = ModuleCacheFolder();
  if (folder.empty()) return CompileWithGlslang(text, entry_point, stage);
  if (std::optional<CachedModule> cached = LoadCachedModule(folder, text, entry_point, stage)) {
    return {true, std::move(cached->words), std::move(cached->log)};
  }
  SpirvModule module = CompileWithGlslang(text, entry_point, stage);
  // Failures are not stored, so a bad text is compiled again on each request. The result of the
  // store is ignored, since a failed one costs only another compile later.
  if (module.compiled) StoreCachedModule(folder, text, entry_point, stage, {module.words, module.log});
  return module;
}

void PrepareFrontEnd() {
  // Joined when the process ends, so that no parse is cut off by static
  // destruction.
  struct Worker {
    std::thread thread;
    ~Worker() {
      if (thread.joinable()) thread.join();
    }
  };
  static Worker worker;
  static std::once_flag once;
  // Assigning to a std::thread that is still joinable terminates the process, so the assignment
  // must happen once even when several threads call this together.
  std::call_once(once, [] {
    worker.thread = std::thread([] {
      CompileHlslToSpirvDirect("float4 main(float4 p : POSITION) : POSITION { return p; }", "main",
                               ShaderStage::kVertex);
      CompileHlslToSpirvDirect("float4 main() : COLOR { return 0; }", "main", ShaderStage::kPixel);
    });
  });
}

}  // namespace korvend::shader_compiler
