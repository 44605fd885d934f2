/*
 * Builds the shader container and checks one in two steps. PackMicrocode turns host-order words
 * into a big-endian container. CheckMicrocodeHeader judges the 12 header bytes alone, so a stated
 * length is known to be in range before anything reads that far; CheckMicrocodeBody then looks at
 * the first SPIR-V word. Both checks answer with the reason for refusal, and an empty text means
 * accepted.
 */
#include "platform/shader_compiler/shader_microcode.h"

#include <fmt/format.h>

#include <cstring>

namespace korvend::shader_compiler {

const char* StageName(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::kVertex: return "vertex";
    case ShaderStage::kPixel: return "pixel";
  }
  return "unknown";
}

std::vector<uint8_t> PackMicrocode(ShaderStage stage, std::span<const uint32_t> words) {
  std::vector<uint8_t> container(kMicrocodeHeaderSize + words.size() * 4);
  MicrocodeHeader header;
  header.magic = kMicrocodeMagic;
  // The length counts the header too: five words give 12 + 5 * 4 = 32, the smallest length
  // CheckMicrocodeHeader accepts. No limit is checked here.
  header.length = static_cast<uint32_t>(container.size());
  header.stage = static_cast<uint32_t>(stage);
  std::memcpy(container.data(), &header, sizeof(header));
  auto* out = reinterpret_cast<be_u32*>(container.data() + kMicrocodeHeaderSize);
  for (size_t i = 0; i < words.size(); ++i) out[i] = words[i];
  return container;
}

std::string CheckMicrocodeHeader(const MicrocodeHeader& header, ShaderStage expected) {
  uint32_t magic = header.magic;
  uint32_t length = header.length;
  uint32_t stage = header.stage;
  if (magic != kMicrocodeMagic) return fmt::format("magic 0x{:08X} is not 0x{:08X}", magic, kMicrocodeMagic);
  if (stage != static_cast<uint32_t>(expected)) {
    return fmt::format("stage {} is not {} ({})", stage, static_cast<uint32_t>(expected), StageName(expected));
  }
  if (length < kMinMicrocodeLength) {
    return fmt::format("length {} is below the {} bytes of its headers", length, kMinMicrocodeLength);
  }
  if (length > kMaxMicrocodeLength) return fmt::format("length {} is above {}", length, kMaxMicrocodeLength);
  if (length % 4 != 0) return fmt::format("length {} is not a whole number of words", length);
  return {};
}

std::string CheckMicrocodeBody(std::span<const uint8_t> container) {
  // The header must have passed first: its minimum of 32 bytes is what guarantees the four bytes
  // read at offset 12.
  be_u32 first;
  std::memcpy(&first, container.data() + kMicrocodeHeaderSize, sizeof(first));
  uint32_t magic = first;
  if (magic != kSpirvMagic) return fmt::format("SPIR-V magic 0x{:08X} is not 0x{:08X}", magic, kSpirvMagic);
  return {};
}

}  // namespace korvend::shader_compiler
