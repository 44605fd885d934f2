#pragma once
// Shader microcode: our own self-sized container around SPIR-V. The create
// calls take only a pointer, so the container states its own length. All of
// it is big-endian, like every guest record:
//
//   +0   magic 0x4B565348 ("KVSH")
//   +4   total length in bytes, this header included
//   +8   stage: 1 vertex, 2 pixel
//   +12  SPIR-V words, each big-endian; the first is SPIR-V's magic 0x07230203
//
// A container is accepted when its length is a whole number of words, holds
// at least the SPIR-V module header (five words) and is at most 1 MiB.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvend::shader_compiler {

enum class ShaderStage : uint32_t { kVertex = 1, kPixel = 2 };

constexpr uint32_t kMicrocodeMagic = 0x4B565348;
constexpr uint32_t kSpirvMagic = 0x07230203;
constexpr uint32_t kMicrocodeHeaderSize = 12;
constexpr uint32_t kSpirvModuleHeaderSize = 20;
constexpr uint32_t kMinMicrocodeLength = kMicrocodeHeaderSize + kSpirvModuleHeaderSize;
constexpr uint32_t kMaxMicrocodeLength = 1u << 20;

struct MicrocodeHeader {
  be_u32 magic;
  be_u32 length;
  be_u32 stage;
};
KORVEND_RECORD_SIZE(MicrocodeHeader, 12);
KORVEND_FIELD_AT(MicrocodeHeader, magic, 0);
KORVEND_FIELD_AT(MicrocodeHeader, length, 4);
KORVEND_FIELD_AT(MicrocodeHeader, stage, 8);

const char* StageName(ShaderStage stage);

// The container of a module (`words` in host order).
std::vector<uint8_t> PackMicrocode(ShaderStage stage, std::span<const uint32_t> words);

// Why a header is refused for a shader of `expected` stage; empty when its
// magic, stage and length are acceptable. Reads the header only.
std::string CheckMicrocodeHeader(const MicrocodeHeader& header, ShaderStage expected);

// Why a container whose header passed is refused; empty when its SPIR-V
// starts with SPIR-V's magic. `container` is exactly the stated length.
std::string CheckMicrocodeBody(std::span<const uint8_t> container);

}  // namespace korvend::shader_compiler
