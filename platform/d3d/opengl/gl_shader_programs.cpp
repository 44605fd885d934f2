/*
 * Builds GL programs on demand from guest shader records and caches them by address. ProgramFor
 * asks Shader for each stage, which checks the record, then translates and compiles it on first
 * use; the pair is then linked and kept. Failures are cached as 0, so a bad shader costs one
 * attempt, not one per draw. Forget is the way out of the cache, for a destroyed record or for an
 * address whose record has changed.
 */
#include "platform/d3d/opengl/gl_shader_programs.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/live_records.h"
#include "platform/d3d/shader_object.h"
#include "platform/d3d/opengl/gl_shader_compile.h"
#include "platform/d3d/opengl/gl_shader_translation.h"
#include "platform/runtime/logging.h"
#include "platform/shader_compiler/shader_microcode.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

using shader_compiler::MicrocodeHeader;
using shader_compiler::ShaderStage;
using shader_compiler::StageName;

// A shader record's compiled GL shaders, untested and alpha-tested (a vertex
// shader has only the first; 0 when it failed), whether each was made, and
// the creation number of the record they came from, so a new record at the
// same address is told apart.
struct ShaderEntry {
  uint32_t identifier = 0;
  std::array<GLuint, 2> shader{};
  std::array<bool, 2> made{};
};

// A pair's linked programs, untested and alpha-tested (0: the link failed).
struct ProgramEntry {
  // A 0 here means failure only where `made` is true; otherwise the link has not been tried.
  std::array<GLuint, 2> program{};
  std::array<bool, 2> made{};
};

// The vertex address fills the high half and the pixel address the low: 0x10 and 0x20 give
// 0x0000001000000020. Forget takes the key apart the same way.
uint64_t PairKey(uint32_t vertex, uint32_t pixel) { return uint64_t{vertex} << 32 | pixel; }

// The SPIR-V of a shader record's container, in host order. The creation
// checked the container and copied exactly its stated length.
std::vector<uint32_t> RecordSpirv(const D3DShader& record) {
  uint32_t storage = record.header.storage_address;
  uint32_t length = GuestRecord<MicrocodeHeader>(storage)->length;
  const auto* words = GuestRecord<const be_u32>(storage + sizeof(MicrocodeHeader));
  // The length counts the header too, so a container with 64 bytes after its header yields 16
  // words. Copying from be_u32 does the byte swap.
  return std::vector<uint32_t>(words, words + (length - sizeof(MicrocodeHeader)) / 4);
}

}  // namespace

struct GlProgramCacheState {
  std::unordered_map<uint32_t, ShaderEntry> shaders;
  std::unordered_map<uint64_t, ProgramEntry> programs;
  std::unordered_set<uint32_t> logged_bad_records;

  // The live shader record of `stage` at `address`, or null (logged once).
  const D3DShader* Record(uint32_t address, ShaderStage stage) {
    ResourceKind kind = stage == ShaderStage::kVertex ? ResourceKind::kVertexShader : ResourceKind::kPixelShader;
    // The address is checked for null and liveness before the record behind it is read.
    if (address != 0 && IsRecordLive(address) && GuestRecord<D3DShader>(address)->header.kind() == kind) {
      return GuestRecord<D3DShader>(address);
    }
    // insert reports true only for an address not yet in the set, which keeps a bad record from
    // logging at every draw. Forget removes it, so a later record there can be reported again.
    if (logged_bad_records.insert(address).second) {
      VELA_LOG("d3d", spdlog::level::warn, "GL program: 0x{:08X} is no {} shader; its draws are skipped", address,
               StageName(stage));
    }
    return nullptr;
  }

  // The GL shader made from the record at `address` (variant 1: alpha-tested,
  // pixel shaders only), made at first use.
  GLuint Shader(uint32_t address, ShaderStage stage, int variant) {
    const D3DShader* record = Record(address, stage);
    if (record == nullptr) return 0;
    uint32_t identifier = record->header.identifier;
    auto found = shaders.find(address);
    // Same address, different creation number: the shaders and programs of the old record go
    // first. Forget erases the entry, which leaves the iterator invalid, hence the reset to end().
    if (found != shaders.end() && found->second.identifier != identifier) {
      Forget(address);
      found = shaders.end();
    }
    ShaderEntry& entry = found != shaders.end() ? found->second : shaders[address];
    entry.identifier = identifier;
    if (!entry.made[variant]) {
      entry.shader[variant] = MakeShader(address, *record, stage, variant == 1);
      // Set even when MakeShader gave 0, so a failed variant is not translated again.
      entry.made[variant] = true;
    }
    return entry.shader[variant];
  }

  GLuint MakeShader(uint32_t address, const D3DShader& record, ShaderStage stage, bool alpha_tested) {
    GlslTranslation glsl = TranslateToGlsl(RecordSpirv(record), stage, alpha_tested);
    if (!glsl.error.empty()) {
      VELA_LOG("d3d", spdlog::level::err, "GL program: {} shader 0x{:08X} cannot be translated: {}", StageName(stage),
               address, glsl.error);
      return 0;
    }
    GlCompileResult compiled = CompileGlslShader(glsl.source, stage);
    if (compiled.object == 0) {
      VELA_LOG("d3d", spdlog::level::err, "GL program: {} shader 0x{:08X} does not compile: {}\n{}", StageName(stage),
               address, compiled.log, glsl.source);
    }
    return compiled.object;
  }

  // A program is dropped when the address is either half of its key, which takes a walk over all
  // pairs. Variants never made hold 0, which GL ignores on delete.
  void Forget(uint32_t address) {
    for (auto it = programs.begin(); it != programs.end();) {
      if (static_cast<uint32_t>(it->first >> 32) == address || static_cast<uint32_t>(it->first) == address) {
        for (GLuint program : it->second.program) glDeleteProgram(program);
        it = programs.erase(it);
      } else {
        ++it;
      }
    }
    if (auto found = shaders.find(address); found != shaders.end()) {
      for (GLuint shader : found->second.shader) glDeleteShader(shader);
      shaders.erase(found);
    }
    logged_bad_records.erase(address);
  }
};

GlProgramCache::GlProgramCache() : state_(std::make_unique<GlProgramCacheState>()) {}

GlProgramCache::~GlProgramCache() {
  for (auto& [key, entry] : state_->programs) {
    for (GLuint program : entry.program) glDeleteProgram(program);
  }
  for (auto& [address, entry] : state_->shaders) {
    for (GLuint shader : entry.shader) glDeleteShader(shader);
  }
}

GLuint GlProgramCache::ProgramFor(uint32_t vertex_shader_record, uint32_t pixel_shader_record, bool alpha_tested) {
  int variant = alpha_tested ? 1 : 0;
  // Both Shader calls must come before the lookup in `programs`: either may call Forget, which
  // erases pairs and would leave a reference to one dangling. The vertex shader is variant 0 even
  // for an alpha-tested program.
  GLuint vertex = state_->Shader(vertex_shader_record, ShaderStage::kVertex, 0);
  GLuint pixel = state_->Shader(pixel_shader_record, ShaderStage::kPixel, variant);
  if (vertex == 0 || pixel == 0) return 0;
  ProgramEntry& entry = state_->programs[PairKey(vertex_shader_record, pixel_shader_record)];
  if (entry.made[variant]) return entry.program[variant];
  GlLinkResult linked = LinkGlProgram(vertex, pixel);
  if (linked.program == 0) {
    VELA_LOG("d3d", spdlog::level::err,
             "GL program: vertex shader 0x{:08X} and pixel shader 0x{:08X} do not link: {}\n{}\n{}",
             vertex_shader_record, pixel_shader_record, linked.log, ShaderSource(vertex), ShaderSource(pixel));
  }
  // A failed link is stored as 0 and marked made, so the next call for this pair and variant
  // returns 0 without linking or logging again.
  entry.program[variant] = linked.program;
  entry.made[variant] = true;
  return linked.program;
}

void GlProgramCache::ForgetShader(uint32_t shader_record) { state_->Forget(shader_record); }

}  // namespace korvend::d3d::opengl
