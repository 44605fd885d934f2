/*
 * Edits translated GLSL as text so that its entry runs inside a generated main(). WrapShaderEntry
 * renames the old entry, has MoveToSlot turn each float varying into a vec4 slot plus a plain
 * global, and gathers the copies to run before and after the call. Vertex zero fills and the alpha
 * test join the second group, and the new main() is appended last, when everything it names is
 * declared.
 */
#include "platform/d3d/opengl/gl_shader_entry_wrapper.h"

#include "platform/d3d/opengl/gl_shader_programs.h"
#include "platform/d3d/opengl/gl_shader_semantics.h"

#include <bitset>
#include <fmt/format.h>

namespace korvend::d3d::opengl {
namespace {

// Matched character for character, newlines included, so a change in how the translator prints its
// entry makes the wrap fail.
constexpr std::string_view kEntry = "\nvoid main()\n";
constexpr std::string_view kRenamedEntry = "\nvoid korvend_shader_main()\n";

// The block and function the alpha test reads, as GlAlphaTestBlock lays it
// out; the compare values are the device's (0 NEVER .. 7 ALWAYS).
constexpr std::string_view kAlphaTestDeclarations = R"(
layout(binding = {}, std140) uniform KorvendAlphaTest
{{
    uint enable;
    uint func;
    float ref;
}} korvend_alpha_test;

bool korvend_alpha_passes(float alpha)
{{
    float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    float ref = korvend_alpha_test.ref;
    switch (korvend_alpha_test.func)
    {{
        case 0u: return false;
        case 1u: return a < ref;
        case 2u: return a == ref;
        case 3u: return a <= ref;
        case 4u: return a > ref;
        case 5u: return a != ref;
        case 6u: return a >= ref;
        default: return true;
    }}
}}
)";

const char* VectorType(uint32_t components) {
  switch (components) {
    case 1: return "float";
    case 2: return "vec2";
    case 3: return "vec3";
    default: return "vec4";
  }
}

// The varying's value as read from its vec4 slot, or written into it.
std::string FromSlot(const std::string& slot, uint32_t components) {
  // Indexed by component count, which must be 0 to 4; a full vec4 needs no swizzle.
  static constexpr const char* kSwizzles[] = {"", ".x", ".xy", ".xyz", ""};
  return slot + kSwizzles[components];
}
std::string ToSlot(const std::string& value, uint32_t components) {
  // Missing components are filled from (0, 0, 0, 1): a vec2 uv becomes vec4(uv, 0.0, 1.0), so a
  // reader of the full vec4 sees w as 1.
  static constexpr const char* kPadding[] = {"", ", 0.0, 0.0, 1.0", ", 0.0, 1.0", ", 1.0", ""};
  if (components == 4) return value;
  return fmt::format("vec4({}{})", value, kPadding[components]);
}

// `layout(location = L) [qualifiers] in|out <type> <name>;` becomes the vec4
// slot with the same qualifiers and a plain global of the old type.
bool MoveToSlot(std::string& source, const GlslVarying& varying, const std::string& slot, std::string* error) {
  // The match starts after the layout prefix, which therefore stays in front of the slot:
  // "layout(location = 3) in vec2 uv;" becomes "layout(location = 3) in vec4 korvend_varying_3;"
  // followed by "vec2 uv;".
  std::string declared = fmt::format(" {} {} {};\n", varying.output ? "out" : "in", VectorType(varying.components),
                                     varying.name);
  size_t at = source.find(declared);
  if (at == std::string::npos) {
    *error = fmt::format("the declaration of {} was not found in the GLSL", varying.name);
    return false;
  }
  std::string replacement = fmt::format(" {} vec4 {};\n{} {};\n", varying.output ? "out" : "in", slot,
                                        VectorType(varying.components), varying.name);
  source.replace(at, declared.size(), replacement);
  return true;
}

}  // namespace

bool WrapShaderEntry(std::string& source, shader_compiler::ShaderStage stage, const std::vector<GlslVarying>& varyings,
                     const std::optional<GlslColorOutput>& alpha_tested, std::string* error) {
  size_t entry = source.find(kEntry);
  if (entry == std::string::npos || source.find(kEntry, entry + 1) != std::string::npos) {
    *error = "the GLSL does not have exactly one main()";
    return false;
  }
  // From here the text is changed step by step, so a later false return leaves it partly rewritten
  // and unfit to compile.
  source.replace(entry, kEntry.size(), kRenamedEntry);

  std::string before;
  std::string after;
  std::bitset<kVaryingLocationCount> taken;
  for (const GlslVarying& varying : varyings) {
    // Marked before the skip below, so a varying that keeps its own declaration does not also get
    // a zero-filled slot at its location. The location must be below kVaryingLocationCount, or
    // set() throws.
    taken.set(varying.location);
    if (varying.components == 0) continue;
    std::string slot = fmt::format("korvend_varying_{}", varying.location);
    if (!MoveToSlot(source, varying, slot, error)) return false;
    if (varying.output) {
      after += fmt::format("    {} = {};\n", slot, ToSlot(varying.name, varying.components));
    } else {
      before += fmt::format("    {} = {};\n", varying.name, FromSlot(slot, varying.components));
    }
  }
  if (stage == shader_compiler::ShaderStage::kVertex) {
    for (uint32_t location = 0; location < kVaryingLocationCount; ++location) {
      if (taken.test(location)) continue;
      source += fmt::format("layout(location = {0}) out vec4 korvend_varying_{0};\n", location);
      after += fmt::format("    korvend_varying_{} = vec4(0.0);\n", location);
    }
  }
  // Alpha is rounded to 0..255 before the compare: 0.5 gives floor(127.5 + 0.5) = 128, so with ref
  // 128 func 6 keeps the pixel and func 4 discards it. An output with fewer than four components
  // counts as alpha 1.0.
  if (alpha_tested) {
    source += fmt::format(kAlphaTestDeclarations, kAlphaTestBinding);
    std::string alpha = alpha_tested->components == 4 ? alpha_tested->name + ".w" : "1.0";
    after += fmt::format("    if (korvend_alpha_test.enable != 0u && !korvend_alpha_passes({}))\n    {{\n"
                         "        discard;\n    }}\n",
                         alpha);
  }
  // An early return in the shader's own entry only comes back here, so the copies in `after` still
  // run.
  source += fmt::format("\nvoid main()\n{{\n{}    korvend_shader_main();\n{}}}\n", before, after);
  return true;
}

}  // namespace korvend::d3d::opengl
