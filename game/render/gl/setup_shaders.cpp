/*
 * Compiles two shader texts at run time and stores the resulting shaders, with a vertex
 * declaration, in the frame-buffer state block. One template serves both compiles: its caller
 * supplies the text, the profile and the routine that makes a shader from compiled code. Compiler
 * results travel through a scratch record on the guest stack.
 */
#include "game/render/gl/setup_shaders.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/image_constants_gl.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/d3d/shader_object.h"
#include "platform/d3d/vertex_declaration.h"
#include "platform/runtime/logging.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_profiles.h"

#include <cstring>
#include <string_view>

namespace korvend::render {
namespace {

// Written by the compiler in guest memory, hence big-endian words; each holds a buffer handle.
struct CompileOutputs {
  be_u32 code;
  be_u32 errors;
};

std::string_view ErrorText(uint32_t errors) {
  if (errors == 0) return "no error text";
  const char* text = GuestRecord<const char>(shader_compiler::D3DXGetBufferPointer(errors));
  // Capped by the buffer's size, so a text without a terminator is not read past its end. The view
  // points into the buffer and owns nothing.
  return {text, ::strnlen(text, shader_compiler::D3DXGetBufferSize(errors))};
}

// The shader made by `create` from the text at `text`, compiled for
// `profile`; a failing compile ends the program with exit(1).
template <typename Text>
uint32_t CompileSetupShader(const ImageConstant<Text>& text, uint32_t profile, uint32_t (*create)(uint32_t)) {
  GuestStackScratch scratch(sizeof(CompileOutputs));
  auto& outputs = *scratch.as<CompileOutputs>();
  // Cleared first, so an errors word left unwritten reads as 0, which ErrorText handles.
  outputs = {};
  // Stops at the terminator or at the array's end, so a text that fills its array still gets a
  // length.
  uint32_t length = static_cast<uint32_t>(::strnlen(text->data(), text->size()));
  int32_t result = shader_compiler::D3DXCompileShader(
      text.address(), length, 0, 0, kShaderEntryPoint.address(), profile, 0, scratch.address(),
      scratch.address() + offsetof(CompileOutputs, errors), 0);
  if (result < 0) {
    VELA_LOG("render", spdlog::level::err, "Set-up shader {} does not compile (0x{:08X}): {}", text.name(),
             static_cast<uint32_t>(result), ErrorText(outputs.errors));
    crt::exit(1);
  }
  uint32_t code = outputs.code;
  uint32_t shader = create(shader_compiler::D3DXGetBufferPointer(code));
  // Released only after `create` has returned, because it is given a pointer into this buffer.
  shader_compiler::D3DXReleaseBuffer(code);
  return shader;
}

}  // namespace

void CompileSetupShaders(GlFramebufferState& block) {
  uint32_t device = CurrentDevice();
  block.setup_vertex_shader = CompileSetupShader(
      kSetupVertexShaderText, shader_compiler::D3DXGetVertexShaderProfile(device), &d3d::D3DCreateVertexShader);
  block.setup_pixel_shader = CompileSetupShader(
      kSetupPixelShaderText, shader_compiler::D3DXGetPixelShaderProfile(device), &d3d::D3DCreatePixelShader);
  block.setup_declaration = d3d::D3DCreateVertexDeclaration(kSetupVertexElements.address());
}

}  // namespace korvend::render
