/*
 * Compiles HLSL text in guest memory to microcode and reports failures as guest text buffers.
 * D3DXCompileShader clears the out-words, checks the arguments, picks the stage from the profile,
 * compiles to SPIR-V and packs the result into a compiler buffer; each failing step leaves through
 * Fail. The option flags are a separate process-wide word that the compile does not read.
 */
#include "platform/shader_compiler/compile_shader.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/hlsl_to_spirv.h"
#include "platform/shader_compiler/shader_profiles.h"

#include <fmt/format.h>

#include <atomic>
#include <string>
#include <string_view>

namespace korvend::shader_compiler {
namespace {

std::atomic<uint32_t> g_option_flags{0};

// Skips address 0, so callers can pass optional out-parameters on without testing them.
void StoreWord(uint32_t address, uint32_t value) {
  if (address != 0) *GuestRecord<be_u32>(address) = value;
}

// The terminator counts in the buffer's size: "bad" makes a buffer of 4 bytes. The result is 0
// when no buffer could be made.
uint32_t TextBuffer(std::string_view text) {
  std::string terminated(text);
  terminated.push_back('\0');
  return CreateCompilerBuffer(std::span(reinterpret_cast<const uint8_t*>(terminated.data()), terminated.size()));
}

int32_t Fail(int32_t result, const std::string& reason, uint32_t out_errors) {
  VELA_LOG("shader", spdlog::level::warn, "shader compile failed: {}", reason);
  // The buffer is made only when there is a word to receive its address; without one, nobody could
  // release it.
  if (out_errors != 0) StoreWord(out_errors, TextBuffer(reason));
  return result;
}

// Why the arguments cannot be compiled at all; empty when they can.
std::string CheckArguments(uint32_t text, uint32_t defines, uint32_t include_handler, uint32_t entry_point,
                           uint32_t out_code) {
  if (out_code == 0) return "no place for the code buffer";
  if (text == 0) return "no shader text";
  if (entry_point == 0) return "no entry-point name";
  if (defines != 0) return fmt::format("defines at 0x{:08X} are not supported", defines);
  if (include_handler != 0) return fmt::format("include handler 0x{:08X} is not supported", include_handler);
  return {};
}

}  // namespace

int32_t D3DXCompileShader(uint32_t text, uint32_t length, uint32_t defines, uint32_t include_handler,
                          uint32_t entry_point, uint32_t profile, uint32_t /*flags*/, uint32_t out_code,
                          uint32_t out_errors, uint32_t out_constant_table) {
  // Cleared before the first check, so that an early return leaves no stale address for the title
  // to use or release.
  StoreWord(out_code, 0);
  StoreWord(out_errors, 0);
  StoreWord(out_constant_table, 0);
  if (std::string reason = CheckArguments(text, defines, include_handler, entry_point, out_code); !reason.empty()) {
    return Fail(kCompileInvalidArgument, reason, out_errors);
  }
  std::string_view profile_name = profile ? ReadGuestString(profile) : std::string_view();
  std::optional<ShaderStage> stage = StageOfProfile(profile_name);
  if (!stage) {
    return Fail(kCompileInvalidArgument, fmt::format("unknown profile \"{}\"", profile_name), out_errors);
  }

  // A view straight into guest memory, bounded by length, so the text needs no terminator.
  std::string_view source(reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(text)), length);
  SpirvModule module = CompileHlslToSpirv(source, ReadGuestString(entry_point), *stage);
  if (!module.compiled) return Fail(kCompileFailed, module.log, out_errors);
  if (!module.log.empty()) VELA_LOG("shader", spdlog::level::info, "shader compiler: {}", module.log);

  uint32_t code = CreateCompilerBuffer(PackMicrocode(*stage, module.words));
  // The reason text needs guest memory as well, so *out_errors can stay 0 here; the result code
  // still tells the failure.
  if (code == 0) return Fail(kCompileOutOfMemory, "no guest memory for the microcode", out_errors);
  StoreWord(out_code, code);
  return kCompileOk;
}

// Bits only accumulate: setting 0x1 and then 0x4 leaves 0x5.
void D3DXSetOptionFlag(uint32_t flag) { g_option_flags.fetch_or(flag); }

uint32_t D3DXGetOptionFlags() { return g_option_flags.load(); }

}  // namespace korvend::shader_compiler
