#pragma once
// The wave formats a source voice takes, read from the guest's 40-byte
// extensible record (IEEE float or PCM sub-format) or the plain 18-byte
// record of 16-bit PCM. Samples are big-endian in guest memory.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvend::audio_engine {

inline constexpr uint16_t kFormatTagPcm = 0x0001;
inline constexpr uint16_t kFormatTagExtensible = 0xFFFE;
inline constexpr uint32_t kMaxChannels = 8;
inline constexpr uint32_t kMinSampleRate = 1000;
inline constexpr uint32_t kMaxSampleRate = 200000;

struct WaveFormatRecord {
  be_u16 format_tag;
  be_u16 channels;
  be_u32 samples_per_second;
  be_u32 average_bytes_per_second;
  be_u16 block_align;
  be_u16 bits_per_sample;
  be_u16 extension_size;
  be_u16 valid_bits_per_sample;
  be_u32 channel_mask;
  std::array<uint8_t, 16> sub_format;
};
KORVEND_RECORD_SIZE(WaveFormatRecord, 40);
KORVEND_FIELD_AT(WaveFormatRecord, extension_size, 16);
KORVEND_FIELD_AT(WaveFormatRecord, channel_mask, 20);
KORVEND_FIELD_AT(WaveFormatRecord, sub_format, 24);
inline constexpr uint32_t kPlainFormatSize = 18;
inline constexpr uint16_t kExtensionSize = 22;

// The sub-format identifiers in guest byte order (first three fields
// big-endian): IEEE float and PCM.
inline constexpr std::array<uint8_t, 16> kSubFormatIeeeFloat = {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x10,
                                                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
inline constexpr std::array<uint8_t, 16> kSubFormatPcm = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10,
                                                          0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

enum class SampleKind : uint8_t { kFloat32, kInt16 };

struct SourceFormat {
  SampleKind kind = SampleKind::kFloat32;
  uint32_t channels = 0;
  uint32_t sample_rate = 0;
  uint32_t block_align = 0;  // bytes per frame
};

struct FormatResult {
  bool ok = false;
  SourceFormat format;
  std::string error;  // what was refused, with the value
};

// Reads and checks the record at guest `address`; a record outside committed
// guest memory is refused.
FormatResult ReadWaveFormat(uint32_t address);

}  // namespace korvend::audio_engine
