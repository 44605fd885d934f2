/*
 * Keeps a growing table of program records and turns shader text or ready microcode into a shader
 * for one of them. Ids are generated first, a bind then stores an id per target, and a load acts
 * on whichever record its target has bound. Text is compiled to microcode and then takes the same
 * route as ready microcode, through CreateProgramShader. KindOf maps the GL target to a
 * TargetKind, so one body of code serves vertex and fragment programs. A null from it makes the
 * call do nothing.
 */
#include "game/render/gl/gl_program_objects.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/graphics_alloc.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/shader_object.h"
#include "platform/runtime/logging.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "platform/shader_compiler/shader_profiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace korvend::render {
namespace {

using shader_compiler::ShaderStage;

// Ids must stay below kNoProgram, which stands for "nothing bound".
constexpr uint32_t kMaxProgramCount = kNoProgram;

// What differs between the two program targets.
struct TargetKind {
  const char* name;
  ShaderStage stage;
  // Pointer to member: picks which binding word of the state block belongs to this target, used as
  // state.*kind.bound.
  be_u32 GlProgramState::*bound;
  uint32_t (*profile)(uint32_t device);
  uint32_t (*create)(uint32_t microcode);
  // Called twice per copy: with buffer 0 to learn the size, then with a real buffer to fill it.
  int32_t (*get_function)(uint32_t shader, uint32_t buffer, uint32_t out_size);
};

constexpr TargetKind kVertexKind{"vertex", ShaderStage::kVertex, &GlProgramState::bound_vertex_program,
                                 &shader_compiler::D3DXGetVertexShaderProfile, &d3d::D3DCreateVertexShader,
                                 &d3d::D3DVertexShaderGetFunction};
constexpr TargetKind kFragmentKind{"fragment", ShaderStage::kPixel, &GlProgramState::bound_fragment_program,
                                   &shader_compiler::D3DXGetPixelShaderProfile, &d3d::D3DCreatePixelShader,
                                   &d3d::D3DPixelShaderGetFunction};

const TargetKind* KindOf(uint32_t target) {
  if (target == kGlVertexProgramArb) return &kVertexKind;
  if (target == kGlFragmentProgramArb) return &kFragmentKind;
  return nullptr;
}

// Cannot overflow: callers pass at most 65534 records, which is 1,310,680 bytes.
uint32_t TableBytes(uint32_t count) { return count * static_cast<uint32_t>(sizeof(GlProgramObject)); }

// The record bound to the target, or null (logged) when the bound id names
// none: nothing bound yet, or no table.
GlProgramObject* BoundRecord(GlProgramState& state, const TargetKind& kind, const char* call) {
  // kNoProgram (0xFFFF) lies above any possible count, so an unbound target fails the lookup just
  // as a missing table does.
  uint32_t id = state.*kind.bound;
  GlProgramObject* record = FindProgram(state, id);
  if (record == nullptr) {
    VELA_LOG("render", spdlog::level::warn, "{} ignored: no {} program is bound (bound id 0x{:X}, {} programs)",
             call, kind.name, id, uint32_t{state.program_count});
  }
  return record;
}

// The view points into the compiler's buffer, so it must be used before that buffer is released.
// The length stops at the first zero byte or at the buffer's size, whichever comes first.
std::string_view ErrorText(uint32_t errors) {
  if (errors == 0) return "no error text";
  const char* text = GuestRecord<const char>(shader_compiler::D3DXGetBufferPointer(errors));
  return {text, ::strnlen(text, shader_compiler::D3DXGetBufferSize(errors))};
}

// Why the microcode at `microcode` (size bytes) is refused; empty when its
// header is fit for the target's stage and lies within size.
std::string CheckMicrocode(uint32_t size, uint32_t microcode, ShaderStage stage) {
  if (microcode == 0) return "no microcode";
  // Must precede the header access below, which would otherwise read beyond a block that is too
  // short.
  if (size < shader_compiler::kMicrocodeHeaderSize) return fmt::format("{} bytes hold no header", size);
  const auto& header = *GuestRecord<const shader_compiler::MicrocodeHeader>(microcode);
  std::string reason = shader_compiler::CheckMicrocodeHeader(header, stage);
  if (!reason.empty()) return reason;
  if (header.length > size) return fmt::format("stated length {} is above the size {}", uint32_t{header.length}, size);
  return {};
}

struct SizeWord {
  be_u32 size;
};

// A copy of the shader's microcode from the allocation routines, with its
// size; {0, 0} when it cannot be had.
struct CodeCopy {
  uint32_t code;
  uint32_t size;
};

// On success the caller owns the returned block and must pass it to GraphicsFree. When allocation
// or the second read fails, code is 0 but size is kept, so that the caller can log how many bytes
// were wanted.
CodeCopy CopyShaderCode(const TargetKind& kind, uint32_t shader) {
  GuestStackScratch scratch(sizeof(SizeWord));
  auto& out = *scratch.as<SizeWord>();
  out.size = 0u;
  if (kind.get_function(shader, 0, scratch.address()) < 0) return {0, 0};
  uint32_t size = out.size;
  uint32_t code = GraphicsAlloc(size);
  if (code == 0) return {0, size};
  if (kind.get_function(shader, code, scratch.address()) < 0) {
    GraphicsFree(code);
    return {0, size};
  }
  return {code, size};
}

}  // namespace

// The pointer goes straight into the table. Generating more ids may reallocate the table, so don't
// hold the result across GenProgramsCore.
GlProgramObject* FindProgram(GlProgramState& state, uint32_t id) {
  if (!state.program_table || id >= state.program_count) return nullptr;
  return &state.program_table[id];
}

void GenProgramsCore(GlProgramState& state, uint32_t n, GuestPtr<be_u32> ids) {
  if (n != 0 && !ids) return;
  uint32_t old_count = state.program_count;
  uint32_t new_count = old_count + n;
  uint32_t table = state.program_table.address();
  // Compares n with the room left instead of testing new_count, which may wrap: with 10 records
  // and n = 0xFFFFFFFF, new_count is 9, but n is not below 65525. The count therefore stays at or
  // below 65534 and no id reaches kNoProgram.
  bool fits = n < kMaxProgramCount - old_count;
  if (fits && table == 0) {
    // The first call makes room for at least 140 records: n = 5 allocates 2800 bytes, n = 200
    // allocates 4000. A call with n = 0 also creates the table.
    table = GraphicsAlloc(TableBytes(std::max(new_count, kInitialProgramTableRoom)));
  } else if (fits && n != 0 && new_count > kInitialProgramTableRoom) {
    // Up to 140 records fit in the first allocation. Going from 140 to 141 reallocates to 2820
    // bytes, and from then on each call that adds ids reallocates.
    table = GraphicsRealloc(table, TableBytes(old_count), TableBytes(new_count));
  }
  // A zero table here means the allocation or reallocation failed. The state block has not been
  // written yet, so its old pointer and count still stand.
  if (!fits || table == 0) {
    VELA_LOG("render", spdlog::level::err,
             "glGenProgramsARB: the program table cannot grow from {} by {} records; no ids were made", old_count, n);
    for (uint32_t i = 0; i < n; ++i) ids[i] = kNoProgram;
    return;
  }
  state.program_table = GuestPtr<GlProgramObject>(table);
  for (uint32_t i = old_count; i < new_count; ++i) {
    GlProgramObject& record = state.program_table[i];
    // Zeroing matters beyond tidiness: the first load of a record releases any nonzero shader and
    // frees the code address, so leftover bytes would be taken for live handles.
    std::memset(static_cast<void*>(&record), 0, sizeof(record));
    record.id = i;
    ids[i - old_count] = i;
  }
  state.program_count = new_count;
}

void glGenProgramsARB(uint32_t n, GuestPtr<be_u32> ids) { GenProgramsCore(ProgramState(), n, ids); }

void BindProgramCore(GlProgramState& state, uint32_t target, uint32_t id) {
  const GlProgramObject* record = FindProgram(state, id);
  // kNoProgram finds no record either, so this call can move a target to another program but
  // cannot return it to unbound.
  if (record == nullptr || record->id != id) return;
  if (const TargetKind* kind = KindOf(target)) state.*kind->bound = id;
}

void glBindProgramARB(uint32_t target, uint32_t id) { BindProgramCore(ProgramState(), target, id); }

void CompileProgramString(GlProgramState& state, uint32_t target, uint32_t length, uint32_t text) {
  if (text == 0 || length == 0) return;
  const TargetKind* kind = KindOf(target);
  if (kind == nullptr) return;
  // The compile is the costly part; a string for no record is refused first.
  if (BoundRecord(state, *kind, "glProgramStringARB") == nullptr) return;
  uint32_t id = state.*kind->bound;

  struct CompileOutputs {
    be_u32 code;
    be_u32 errors;
  };
  GuestStackScratch scratch(sizeof(CompileOutputs));
  auto& outputs = *scratch.as<CompileOutputs>();
  // Both words start at 0, so an output the compiler leaves unwritten reads as "no buffer" below.
  outputs = {};
  int32_t result = shader_compiler::D3DXCompileShader(
      text, length, 0, 0, kShaderEntryPoint.address(), kind->profile(CurrentDevice()), 0, scratch.address(),
      scratch.address() + offsetof(CompileOutputs, errors), 0);
  uint32_t code = outputs.code;
  uint32_t errors = outputs.errors;
  // Success is judged by whether a code buffer came back; the result value is only logged.
  if (code == 0) {
    VELA_LOG("render", spdlog::level::err, "The {} program {} (target 0x{:04X}) does not compile (0x{:08X}): {}",
             kind->name, id, target, static_cast<uint32_t>(result), ErrorText(errors));
  } else {
    // The microcode still lies in the compiler's buffer, so the release has to wait until this
    // call returns. The record keeps its own copy, read back from the shader.
    CreateProgramShader(state, target, shader_compiler::D3DXGetBufferSize(code),
                        shader_compiler::D3DXGetBufferPointer(code));
    shader_compiler::D3DXReleaseBuffer(code);
  }
  // Released on both paths, since messages can accompany code that compiled, and after the log
  // above has read the text.
  if (errors != 0) shader_compiler::D3DXReleaseBuffer(errors);
}

void glProgramStringARB(uint32_t target, uint32_t format, uint32_t length, uint32_t text) {
  if (format != kGlProgramFormatAsciiArb) return;
  GlEntryFrame([&] { CompileProgramString(ProgramState(), target, length, text); });
}

// Every step that can fail runs before the record is touched, so a refused load leaves the
// previous shader and code copy in use.
void CreateProgramShader(GlProgramState& state, uint32_t target, uint32_t size, uint32_t microcode) {
  const TargetKind* kind = KindOf(target);
  if (kind == nullptr) return;
  GlProgramObject* record = BoundRecord(state, *kind, "LoadProgramBinary");
  if (record == nullptr) return;
  uint32_t id = record->id;
  if (std::string reason = CheckMicrocode(size, microcode, kind->stage); !reason.empty()) {
    VELA_LOG("render", spdlog::level::err, "The {} program {} refuses its microcode at 0x{:08X}: {}", kind->name, id,
             microcode, reason);
    return;
  }
  uint32_t shader = kind->create(microcode);
  if (shader == 0) {
    VELA_LOG("render", spdlog::level::err, "The {} program {} gets no shader from its microcode at 0x{:08X}",
             kind->name, id, microcode);
    return;
  }
  // The copy is read back from the new shader, so code_size is the size the shader reports, which
  // need not equal the `size` argument.
  CodeCopy copy = CopyShaderCode(*kind, shader);
  if (copy.code == 0) {
    VELA_LOG("render", spdlog::level::err, "The {} program {} cannot keep a copy of its {} bytes of microcode",
             kind->name, id, copy.size);
    // No record has taken the new shader, so its reference is dropped here.
    d3d::D3DResourceRelease(shader);
    return;
  }
  // A reload replaces the shader: the device holds its own reference to one
  // it still has bound, so releasing ours never frees a bound shader.
  if (record->shader != 0) d3d::D3DResourceRelease(record->shader);
  // The address is 0 on a record's first load.
  GraphicsFree(record->code.address());
  record->target = target;
  record->shader = shader;
  record->code = GuestPtr<uint8_t>(copy.code);
  record->code_size = copy.size;
}

void LoadProgramBinary(uint32_t target, uint32_t size, uint32_t microcode) {
  GlEntryFrame([&] { CreateProgramShader(ProgramState(), target, size, microcode); });
}

void glDeleteProgramsARB(uint32_t /*n*/, GuestPtr<const be_u32> /*ids*/) {}

}  // namespace korvend::render
