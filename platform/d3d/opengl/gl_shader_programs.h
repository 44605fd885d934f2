#pragma once
// The backend's GL programs. A shader record's microcode (the compiler's
// "KVSH" container around SPIR-V) becomes GLSL 4.50 once per record, and a
// program is linked once per vertex/pixel pair. What the translated shaders
// read, and where the backend must put it:
//
// - each stage's global block is a 256-register std140 uniform block,
//   register N at byte 16 N: vertex constants at binding point
//   kVertexConstantsBinding, pixel constants at kPixelConstantsBinding;
// - a pixel shader is made twice at most: alpha-tested, ending with the alpha
//   test that reads GlAlphaTestBlock at kAlphaTestBinding, and untested, which
//   never discards (cheaper per pixel for a software rasteriser);
// - a texture and its sampler are combined at texture unit = their register
//   number (t/s N read unit N);
// - a vertex input reads the attribute location VertexInputLocation gives
//   for its declaration usage and usage index;
// - between the stages, outputs and inputs meet by HLSL semantic, so any
//   vertex program pairs with any pixel program.
//
// Programs are made and used on the thread where the backend's context is
// current.

#include "platform/d3d/opengl/gl_includes.h"

#include <cstdint>
#include <memory>

namespace korvend::d3d::opengl {

constexpr GLuint kVertexConstantsBinding = 0;
constexpr GLuint kPixelConstantsBinding = 1;
constexpr GLuint kAlphaTestBinding = 2;

constexpr uint32_t kConstantRegisterCount = 256;
constexpr uint32_t kConstantBlockBytes = kConstantRegisterCount * 16;

// The alpha-test uniform block (std140, 16 bytes). A pixel is discarded when
// `enable` is non-zero and round(alpha x 255) compared with `ref` by `func`
// is false. `func` is the device's compare value: 0 NEVER, 1 LESS, 2 EQUAL,
// 3 LEQUAL, 4 GREATER, 5 NOTEQUAL, 6 GEQUAL, 7 ALWAYS; any other value
// passes. `ref` is the reference as D3DSetAlphaRef stores it (0..255).
struct GlAlphaTestBlock {
  uint32_t enable = 0;
  uint32_t func = 7;
  float ref = 0;
  uint32_t pad = 0;
};
static_assert(sizeof(GlAlphaTestBlock) == 16);

// Whether the block can discard a pixel: a draw under a block that cannot
// uses the untested program, which draws the same pixels.
constexpr bool AlphaTestCanDiscard(const GlAlphaTestBlock& block) { return block.enable != 0 && block.func < 7; }

// The texture unit a shader's t/s register N reads.
constexpr GLuint TextureUnitOfRegister(uint32_t reg) { return reg; }

// The attribute location a vertex shader reads for a declaration element of
// this usage (the declaration's usage codes: 0 POSITION, 1 BLENDWEIGHT,
// 2 BLENDINDICES, 3 NORMAL, 5 TEXCOORD, 6 TANGENT, 7 BINORMAL, 10 COLOR, ...)
// and usage index; kNoVertexInputLocation when no shader can read it, and
// then the element is not bound.
constexpr uint32_t kNoVertexInputLocation = 0xFFFFFFFF;
uint32_t VertexInputLocation(uint32_t usage, uint32_t usage_index);

struct GlProgramCacheState;

class GlProgramCache {
 public:
  GlProgramCache();
  // Deletes every shader and program; the context must be current.
  ~GlProgramCache();
  GlProgramCache(const GlProgramCache&) = delete;
  GlProgramCache& operator=(const GlProgramCache&) = delete;

  // The linked program for a vertex shader record and a pixel shader record
  // (guest addresses), alpha-tested or not, made at the first call for the
  // pair and variant. 0 when either
  // record is missing or of the wrong kind, or its translation, compile or
  // link failed: logged once (with the GLSL source and GL's error), and the
  // caller skips the draw. A record destroyed and another created at its
  // address is translated anew.
  GLuint ProgramFor(uint32_t vertex_shader_record, uint32_t pixel_shader_record, bool alpha_tested = true);

  // Drops what was made from a shader record (its translation and every
  // program that used it); the backend calls it when the record is destroyed.
  void ForgetShader(uint32_t shader_record);

 private:
  std::unique_ptr<GlProgramCacheState> state_;
};

}  // namespace korvend::d3d::opengl
