#include "tests/game/render/hlsl_reflection.h"

#include <glslang/Include/Types.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace korvend::render::test {
namespace {

// The shader compiler's own settings: DirectX 9 compatible HLSL for Vulkan
// with HLSL offsets, so register(cN) sits at byte 16 x N of "$Global".
constexpr auto kMessages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl |
                                                    EShMsgHlslOffsets | EShMsgHlslDX9Compatible);
constexpr uint32_t kRegisterBytes = 16;

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string Semantic(const glslang::TObjectReflection& object) {
  const glslang::TType& type = *object.getType();
  if (type.getQualifier().builtIn == glslang::EbvPosition) return "SV_POSITION";
  const char* name = type.getQualifier().semanticName;
  return name ? UpperCase(name) : "(none: " + object.name + ")";
}

void AddUniform(const glslang::TObjectReflection& uniform, HlslInterface& out) {
  const glslang::TType& type = *uniform.getType();
  if (type.getBasicType() == glslang::EbtSampler) {
    (type.getSampler().isPureSampler() ? out.sampler_units : out.texture_units).insert(uniform.getBinding());
    return;
  }
  uint32_t first = static_cast<uint32_t>(uniform.offset) / kRegisterBytes;
  uint32_t count = type.isMatrix() ? type.getMatrixCols() : 1;
  for (uint32_t r = 0; r < count; ++r) out.registers.insert(first + r);
}

}  // namespace

HlslInterface ReflectHlsl(std::string_view text, std::string_view entry_point, ShaderKind kind) {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
  EShLanguage language = kind == ShaderKind::kVertex ? EShLangVertex : EShLangFragment;
  std::string entry(entry_point);
  HlslInterface out;

  glslang::TShader shader(language);
  const char* source = text.data();
  int length = static_cast<int>(text.size());
  shader.setStringsWithLengths(&source, &length, 1);
  shader.setEntryPoint(entry.c_str());
  shader.setSourceEntryPoint(entry.c_str());
  shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientVulkan, 100);
  shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  shader.setEnvTargetHlslFunctionality1();
  shader.setHlslIoMapping(true);
  bool parsed = shader.parse(GetDefaultResources(), 100, false, kMessages);
  out.log = shader.getInfoLog();
  if (!parsed) return out;

  glslang::TProgram program;
  program.addShader(&shader);
  out.compiled = program.link(kMessages) && program.mapIO() &&
                 program.buildReflection(EShReflectionIntermediateIO | EShReflectionAllIOVariables);
  out.log += program.getInfoLog();
  if (!out.compiled) return out;

  for (int i = 0; i < program.getNumLiveUniformVariables(); ++i) AddUniform(program.getUniform(i), out);
  for (int i = 0; i < program.getNumPipeInputs(); ++i) out.inputs.insert(Semantic(program.getPipeInput(i)));
  for (int i = 0; i < program.getNumPipeOutputs(); ++i) out.outputs.insert(Semantic(program.getPipeOutput(i)));
  return out;
}

}  // namespace korvend::render::test
