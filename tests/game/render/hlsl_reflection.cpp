/*
 * Compiles a shader text and reduces glslang's reflection to plain sets that a test can compare.
 * After a successful parse, link and reflection, the live uniforms are sorted into registers,
 * texture units and sampler units, and the stage's inputs and outputs become semantic names. If
 * one of those steps fails, the result carries the log and empty sets.
 */
#include "tests/game/render/hlsl_reflection.h"

#include "platform/shader_compiler/hlsl_front_end.h"

#include <glslang/Include/Types.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <cctype>

namespace korvend::render::test {
namespace {

// The compiler places register(cN) at byte 16 x N of "$Global".
constexpr uint32_t kRegisterBytes = 16;

std::string UpperCase(std::string text) {
  // Takes unsigned char because toupper is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string Semantic(const glslang::TObjectReflection& object) {
  const glslang::TType& type = *object.getType();
  if (type.getQualifier().builtIn == glslang::EbvPosition) return "SV_POSITION";
  const char* name = type.getQualifier().semanticName;
  // Without a semantic, the variable's own name goes into the set, so a failed comparison shows
  // which one it was.
  return name ? UpperCase(name) : "(none: " + object.name + ")";
}

void AddUniform(const glslang::TObjectReflection& uniform, HlslInterface& out) {
  const glslang::TType& type = *uniform.getType();
  // Textures and samplers share this basic type and are filed by binding, not by offset.
  if (type.getBasicType() == glslang::EbtSampler) {
    (type.getSampler().isPureSampler() ? out.sampler_units : out.texture_units).insert(uniform.getBinding());
    return;
  }
  // Offset 1152 gives register 72, and a matrix of four columns there covers 72 to 75.
  uint32_t first = static_cast<uint32_t>(uniform.offset) / kRegisterBytes;
  uint32_t count = type.isMatrix() ? type.getMatrixCols() : 1;
  for (uint32_t r = 0; r < count; ++r) out.registers.insert(first + r);
}

}  // namespace

HlslInterface ReflectHlsl(std::string_view text, std::string_view entry_point, ShaderKind kind) {
  HlslInterface out;
  const shader_compiler::ShaderStage stage =
      kind == ShaderKind::kVertex ? shader_compiler::ShaderStage::kVertex : shader_compiler::ShaderStage::kPixel;
  // Declared before the program, so it is destroyed after it; glslang needs linked shaders to
  // outlive their program.
  glslang::TShader shader(shader_compiler::GlslangStage(stage));
  glslang::TProgram program;
  out.compiled = shader_compiler::ParseAndLinkHlsl(text, entry_point, stage, shader, program, out.log) &&
                 program.buildReflection(EShReflectionIntermediateIO | EShReflectionAllIOVariables);
  if (!out.compiled) return out;

  for (int i = 0; i < program.getNumLiveUniformVariables(); ++i) AddUniform(program.getUniform(i), out);
  for (int i = 0; i < program.getNumPipeInputs(); ++i) out.inputs.insert(Semantic(program.getPipeInput(i)));
  for (int i = 0; i < program.getNumPipeOutputs(); ++i) out.outputs.insert(Semantic(program.getPipeOutput(i)));
  return out;
}

}  // namespace korvend::render::test
