/*
 * Creates and loads a program through the GL program calls, recording the arguments of each
 * request first. The count keeps rising past the 16 kept calls, so it can exceed the number of
 * valid records.
 */
#include "game/play/render_target_shader_stand_in.h"

#include "game/render/gl/gl_program_objects.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::play {
namespace {
RenderTargetShaderCalls gRenderTargetShaderCalls;
}  // namespace

uint32_t SetupRenderTargetShader(uint32_t text, uint32_t id_word, uint32_t target) {
  RenderTargetShaderCalls& calls = gRenderTargetShaderCalls;
  if (calls.count < kKeptRenderTargetShaderCalls) calls.first[calls.count] = {text, id_word, target};
  ++calls.count;
  render::glGenProgramsARB(1, GuestPtr<be_u32>(id_word));
  // The order matters: generating writes the new id into the word, binding reads it back, and the
  // text then loads into whichever program is bound to the target.
  render::glBindProgramARB(target, *GuestRecord<be_u32>(id_word));
  const auto length = static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text)));
  render::glProgramStringARB(target, kGlProgramFormatAscii, length, text);
  return 1;
}

const RenderTargetShaderCalls& GetRenderTargetShaderCalls() { return gRenderTargetShaderCalls; }

void ClearRenderTargetShaderCalls() { gRenderTargetShaderCalls = {}; }

}  // namespace korvend::play
