/*
 * Turns a wave format record in guest memory into a host SourceFormat, or into a refusal with a
 * message saying what was wrong. The checks run from memory bounds through tag, sample kind,
 * channels and rate to block alignment, and the first failure ends them. The average byte rate,
 * valid bits and channel mask are not looked at.
 */
#include "platform/audio_engine/wave_format.h"

#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

namespace korvend::audio_engine {
namespace {

FormatResult Refuse(std::string error) { return {false, {}, std::move(error)}; }

}  // namespace

FormatResult ReadWaveFormat(uint32_t address) {
  // Only the 18 plain bytes are required here, because a plain record may end there; the fields
  // read before the tag is known all lie inside them.
  if (address == 0u || !vela::GuestMemory::IsCommitted(address, kPlainFormatSize)) {
    return Refuse(fmt::format("format record at 0x{:08X} is not in guest memory", address));
  }
  const auto& record = *reinterpret_cast<const WaveFormatRecord*>(vela::GuestMemory::HostAddress(address));
  const uint16_t tag = record.format_tag;
  SourceFormat format;
  format.channels = record.channels;
  format.sample_rate = record.samples_per_second;
  const uint16_t bits = record.bits_per_sample;
  if (tag == kFormatTagPcm) {
    if (bits != 16) return Refuse(fmt::format("PCM of {} bits per sample", bits));
    format.kind = SampleKind::kInt16;
  } else if (tag == kFormatTagExtensible) {
    // The sub-format sits at bytes 24 to 39, so all 40 bytes must be committed before it is read.
    if (!vela::GuestMemory::IsCommitted(address, sizeof(WaveFormatRecord))) {
      return Refuse(fmt::format("extensible format record at 0x{:08X} is not in guest memory", address));
    }
    if (record.extension_size < kExtensionSize) {
      return Refuse(fmt::format("extensible format with an extension of {} bytes", uint16_t{record.extension_size}));
    }
    if (record.sub_format == kSubFormatIeeeFloat && bits == 32) {
      format.kind = SampleKind::kFloat32;
    } else if (record.sub_format == kSubFormatPcm && bits == 16) {
      format.kind = SampleKind::kInt16;
    } else {
      return Refuse(fmt::format("extensible format of {} bits with an unknown or mismatched sub-format", bits));
    }
  } else {
    return Refuse(fmt::format("format tag 0x{:04X}", tag));
  }
  if (format.channels < 1 || format.channels > kMaxChannels) {
    return Refuse(fmt::format("{} channels", format.channels));
  }
  if (format.sample_rate < kMinSampleRate || format.sample_rate > kMaxSampleRate) {
    return Refuse(fmt::format("sample rate {} Hz", format.sample_rate));
  }
  // Six float channels give 6 x (32 / 8) = 24 bytes per frame; a record stating another figure is
  // refused.
  format.block_align = format.channels * (bits / 8);
  if (record.block_align != format.block_align) {
    return Refuse(fmt::format("block alignment {} for {} channels of {} bits", uint16_t{record.block_align},
                              format.channels, bits));
  }
  return {true, format, {}};
}

}  // namespace korvend::audio_engine
