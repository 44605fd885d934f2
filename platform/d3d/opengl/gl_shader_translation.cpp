/*
 * Rewrites one SPIR-V module as GLSL through the SPIRV-Cross C API. TranslateToGlsl makes a
 * context and hands a Translator to Translate, which parses the module and then runs the placing
 * steps, each reading reflection data and changing names or decorations inside the compiler
 * object. The GLSL is generated from that changed state, so the placing steps have to come before
 * the compile call. PlaceInterface also collects the varyings and the first colour output, which
 * WrapShaderEntry needs once the text exists. Steps report failure by returning false with the
 * reason left in the Translator's error.
 */
#include "platform/d3d/opengl/gl_shader_translation.h"

#include "platform/d3d/opengl/gl_shader_entry_wrapper.h"
#include "platform/d3d/opengl/gl_shader_programs.h"
#include "platform/d3d/opengl/gl_shader_semantics.h"

#include <spirv_cross/spirv_cross_c.h>

#include <fmt/format.h>
#include <optional>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

using shader_compiler::ShaderStage;
using shader_compiler::StageName;

// The front end's name for the block of a stage's global constants.
constexpr std::string_view kGlobalBlockName = "$Global";

// Destroying the context frees the compiler, the resource lists and the strings taken from it, so
// whatever must outlive the translation is copied out first.
struct ContextDeleter {
  void operator()(spvc_context_s* context) const { spvc_context_destroy(context); }
};
using ContextPtr = std::unique_ptr<spvc_context_s, ContextDeleter>;

// What one translation works on; every SPIRV-Cross object lives in `context`.
struct Translator {
  ShaderStage stage = ShaderStage::kVertex;
  bool alpha_tested = true;
  spvc_context context = nullptr;
  spvc_compiler compiler = nullptr;
  spvc_resources resources = nullptr;
  // Filled from one direction per stage: a vertex shader's outputs or a pixel shader's inputs.
  std::vector<GlslVarying> varyings;
  // Set for the pixel output at location 0; outputs at other locations do not take part in the
  // alpha test.
  std::optional<GlslColorOutput> color_output;
  std::string error;

  // Returns false so that a step can record its reason and leave in one statement, `return
  // t.Fail(...)`.
  bool Fail(std::string reason) {
    error = std::move(reason);
    return false;
  }
  // Reads the context's last error text, so it has to be called before another SPIRV-Cross call
  // can replace that text.
  bool FailSpirvCross(const char* step) {
    return Fail(fmt::format("{}: {}", step, spvc_context_get_last_error_string(context)));
  }
  // The span points into memory owned by the context. A failed query gives an empty span, which
  // callers see as a stage without such resources.
  std::span<const spvc_reflected_resource> List(spvc_resource_type type) const {
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;
    if (spvc_resources_get_resource_list_for_type(resources, type, &list, &count) != SPVC_SUCCESS) return {};
    return {list, count};
  }
};

// Desktop GLSL without Vulkan semantics has no separate texture and sampler objects, which is why
// CombineTexturesAndSamplers must also run before the text is written.
bool SetOptions(Translator& t) {
  spvc_compiler_options options = nullptr;
  if (spvc_compiler_create_compiler_options(t.compiler, &options) != SPVC_SUCCESS) {
    return t.FailSpirvCross("compiler options");
  }
  spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
  // The values set above sit in the options object and reach the compiler with this call.
  if (spvc_compiler_install_compiler_options(t.compiler, options) != SPVC_SUCCESS) {
    return t.FailSpirvCross("compiler options");
  }
  return true;
}

// The stage's global block at its binding point, under a name of its own
// stage: GL links a vertex and a pixel block of one name as one block.
bool PlaceGlobalBlock(Translator& t) {
  bool vertex = t.stage == ShaderStage::kVertex;
  for (const spvc_reflected_resource& block : t.List(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
    const char* name = spvc_compiler_get_name(t.compiler, block.base_type_id);
    // The name compared is that of the block's type, not of its variable; a constant buffer
    // declared under another name is refused, since it has no binding point here.
    if (kGlobalBlockName != name) return t.Fail(fmt::format("uniform block \"{}\" is not the global block", name));
    size_t size = 0;
    spvc_type type = spvc_compiler_get_type_handle(t.compiler, block.base_type_id);
    if (spvc_compiler_get_declared_struct_size(t.compiler, type, &size) != SPVC_SUCCESS) {
      return t.FailSpirvCross("global block size");
    }
    // A block that ends exactly at kConstantBlockBytes still fits. The message names the last
    // usable register, hence the count minus one.
    if (size > kConstantBlockBytes) {
      return t.Fail(
          fmt::format("the global block reaches byte {}, past register {}", size, kConstantRegisterCount - 1));
    }
    // The type's name becomes the GLSL block name, which is what GL matches across stages; the
    // variable's name becomes the instance name that the shader body uses.
    spvc_compiler_set_name(t.compiler, block.base_type_id, vertex ? "VertexConstants" : "PixelConstants");
    spvc_compiler_set_name(t.compiler, block.id, vertex ? "vertex_constants" : "pixel_constants");
    spvc_compiler_set_decoration(t.compiler, block.id, SpvDecorationBinding,
                                 vertex ? kVertexConstantsBinding : kPixelConstantsBinding);
  }
  return true;
}

// Texture unit = the texture's register: a separate texture and sampler
// become one sampler at the texture's binding (the front end's t register).
bool CombineTexturesAndSamplers(Translator& t) {
  // A texture read without a sampler, as by a texel fetch, still needs one to be combined with.
  // SPIRV-Cross makes this dummy if the module needs it, and it must exist before the combined
  // samplers are built.
  spvc_variable_id dummy = 0;
  if (spvc_compiler_build_dummy_sampler_for_combined_images(t.compiler, &dummy) != SPVC_SUCCESS ||
      spvc_compiler_build_combined_image_samplers(t.compiler) != SPVC_SUCCESS) {
    return t.FailSpirvCross("combining textures and samplers");
  }
  const spvc_combined_image_sampler* combined = nullptr;
  size_t count = 0;
  if (spvc_compiler_get_combined_image_samplers(t.compiler, &combined, &count) != SPVC_SUCCESS) {
    return t.FailSpirvCross("combined samplers");
  }
  for (const spvc_combined_image_sampler& pair : std::span(combined, count)) {
    // The sampler's own register plays no part: a texture at t3 sampled through s0 gets the unit
    // TextureUnitOfRegister(3).
    uint32_t unit = spvc_compiler_get_decoration(t.compiler, pair.image_id, SpvDecorationBinding);
    spvc_compiler_set_decoration(t.compiler, pair.combined_id, SpvDecorationBinding, TextureUnitOfRegister(unit));
  }
  return true;
}

// The float vector width of a varying, or 0 for any other type.
uint32_t FloatComponents(const Translator& t, const spvc_reflected_resource& variable) {
  // For example float gives 1 and float3 gives 3, while int4, float4x4 (four columns) and an array
  // of float4 give 0.
  spvc_type type = spvc_compiler_get_type_handle(t.compiler, variable.type_id);
  if (spvc_type_get_basetype(type) != SPVC_BASETYPE_FP32 || spvc_type_get_num_array_dimensions(type) != 0 ||
      spvc_type_get_columns(type) != 1) {
    return 0;
  }
  return spvc_type_get_vector_size(type);
}

// Reads the semantic of each input or output and gives it its place: a
// vertex input its attribute location, a varying its slot, a pixel output
// its colour target.
bool PlaceInterface(Translator& t, spvc_resource_type type, bool output) {
  bool vertex = t.stage == ShaderStage::kVertex;
  // True for vertex outputs (true == true) and pixel inputs (false == false), the two ends of the
  // link between the stages; false for vertex inputs and pixel outputs.
  bool varying = vertex == output;
  const char* direction = output ? "output" : "input";
  // SPIRV-Cross lists built-ins such as gl_Position apart from the stage inputs and outputs, so
  // they need no semantic here.
  for (const spvc_reflected_resource& variable : t.List(type)) {
    const char* text = spvc_compiler_get_decoration_string(t.compiler, variable.id, SpvDecorationUserSemantic);
    std::optional<HlslSemantic> semantic = ParseHlslSemantic(text ? text : "");
    if (!semantic) {
      return t.Fail(fmt::format("{} {} \"{}\" has no semantic", StageName(t.stage), direction, variable.name));
    }
    std::optional<uint32_t> location = varying  ? VaryingLocationOf(*semantic)
                                       : vertex ? VertexInputLocationOf(*semantic)
                                                : PixelOutputLocationOf(*semantic);
    if (!location) {
      return t.Fail(fmt::format("{} {} semantic {}{} has no place", StageName(t.stage), direction, semantic->name,
                                semantic->index));
    }
    // Both stages build a varying's name the same way: TEXCOORD3 is korvend_v_TEXCOORD3 as vertex
    // output and as pixel input. A vertex input POSITION0 becomes korvend_in_POSITION0.
    std::string name = fmt::format("{}_{}{}", varying ? "korvend_v" : output ? "korvend_out" : "korvend_in",
                                   semantic->name, semantic->index);
    spvc_compiler_set_name(t.compiler, variable.id, name.c_str());
    spvc_compiler_set_decoration(t.compiler, variable.id, SpvDecorationLocation, *location);
    uint32_t components = FloatComponents(t, variable);
    if (varying) t.varyings.push_back({name, components, *location, output});
    if (!vertex && output && *location == 0) t.color_output = GlslColorOutput{name, components};
  }
  return true;
}

// On success `source` holds the wrapped GLSL. On failure it may already hold the unwrapped text,
// which the caller has to discard.
bool Translate(Translator& t, std::span<const uint32_t> spirv, std::string& source) {
  spvc_parsed_ir ir = nullptr;
  if (spvc_context_parse_spirv(t.context, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS) {
    return t.FailSpirvCross("parsing SPIR-V");
  }
  // The compiler takes over the parsed module, so `ir` is not used after this call.
  if (spvc_context_create_compiler(t.context, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &t.compiler) !=
          SPVC_SUCCESS ||
      spvc_compiler_create_shader_resources(t.compiler, &t.resources) != SPVC_SUCCESS) {
    return t.FailSpirvCross("reading the module");
  }
  // The chain stops at the first step that fails, so t.error keeps that step's reason.
  if (!SetOptions(t) || !PlaceGlobalBlock(t) || !CombineTexturesAndSamplers(t) ||
      !PlaceInterface(t, SPVC_RESOURCE_TYPE_STAGE_INPUT, false) ||
      !PlaceInterface(t, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, true)) {
    return false;
  }
  const char* glsl = nullptr;
  if (spvc_compiler_compile(t.compiler, &glsl) != SPVC_SUCCESS) return t.FailSpirvCross("writing GLSL");
  // Copied because the text belongs to the context, which is destroyed when TranslateToGlsl
  // returns.
  source = glsl;
  // A pixel shader with no colour output has nothing to alpha test.
  std::optional<GlslColorOutput> alpha_tested;
  if (t.stage == ShaderStage::kPixel && t.alpha_tested) alpha_tested = t.color_output;
  return WrapShaderEntry(source, t.stage, t.varyings, alpha_tested, &t.error);
}

}  // namespace

GlslTranslation TranslateToGlsl(std::span<const uint32_t> spirv, ShaderStage stage, bool alpha_tested) {
  Translator t;
  t.stage = stage;
  t.alpha_tested = alpha_tested;
  GlslTranslation result;
  // Without a context there is no SPIRV-Cross error text to read, so this failure has a fixed
  // message.
  if (spvc_context_create(&t.context) != SPVC_SUCCESS) {
    result.error = "SPIRV-Cross could not make a context";
    return result;
  }
  ContextPtr owner(t.context);
  if (!Translate(t, spirv, result.source)) {
    // A failure in WrapShaderEntry comes after the GLSL was stored; clearing it keeps the rule
    // that an empty source means failure.
    result.source.clear();
    result.error = t.error;
  }
  return result;
}

}  // namespace korvend::d3d::opengl
