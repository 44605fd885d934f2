// The sound engine's data formats: one second of 48 kHz block-coded audio
// decoded (mono and stereo), a text search in a 1,000-row column table with
// and without an index, and a 1 MiB compressed sound file expanded in place.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/decoders/backward_lz.h"
#include "soundengine/decoders/block_decoder.h"
#include "soundengine/tables/column_table.h"
#include "tools/backward_lz_writer.h"
#include "tools/block_stream_writer.h"
#include "tools/column_table_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

// Each benchmark builds its input on the host with the writers from tools, copies it into zeroed
// guest memory and then times the engine's calls on it. Guest memory is named by 32-bit addresses,
// which GuestRecord turns into host pointers. The title's function table is installed before the
// guest thread context is made, and the guest blocks are declared after that context, so they are
// given back before it ends. Where a pass changes its own input or state, the loop restores it
// before the next one.
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kRate = 48000;

// The benchmark's physical blocks, given back when it ends.
struct GuestBlocks {
  uint32_t Zeroed(uint32_t size) { return blocks.TakeZeroed(size, kPhysicalFlags); }
  // The room must be at least the number of bytes, because the whole vector is copied without a
  // check. Whatever is left over stays zero.
  uint32_t Copy(const std::vector<uint8_t>& bytes, uint32_t room) {
    const uint32_t block = Zeroed(room);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    return block;
  }
  bench::PhysicalBlocks blocks;
};

// Argument: channels. 1,500 blocks a channel, a chord of three tones.
void BM_DecodeStreamBlocks(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const auto channels = static_cast<uint32_t>(bench.range(0));
  tools::BlockStreamHeader header;
  header.sample_rate = kRate;
  header.filter_frequency = 500;
  header.channels = static_cast<uint8_t>(channels);
  std::vector<std::vector<float>> samples(channels, std::vector<float>(kRate));
  for (uint32_t k = 0; k < channels; ++k) {
    for (uint32_t i = 0; i < kRate; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The amplitudes add up to 0.6, so the chord stays inside full scale. Only the first tone
      // depends on the channel: 220 Hz for channel 0 and 260 Hz for channel 1, which keeps the two
      // stereo inputs different.
      samples[k][i] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * (220.0f + 40.0f * k) * t) +
                      0.2f * std::sin(2 * std::numbers::pi_v<float> * 330.0f * t) +
                      0.1f * std::sin(2 * std::numbers::pi_v<float> * 1250.0f * t);
    }
  }
  const std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(header, samples);
  GuestBlocks guest;
  const uint32_t input = guest.Copy(blocks, static_cast<uint32_t>(blocks.size()));
  // One block holds three small areas: the decoder state in the first 128 bytes, the consumed
  // count at 128 and the list of output addresses from 256.
  const uint32_t records = guest.Zeroed(4096);
  const uint32_t state = records;
  const uint32_t consumed = records + 128;
  const uint32_t outputs = records + 256;
  // The list is read by guest code, so the addresses are stored big-endian. Each output has 4
  // bytes for each of the 48,000 samples, or 192,000 bytes.
  for (uint32_t k = 0; k < channels; ++k) GuestRecord<be_u32>(outputs)[k] = guest.Zeroed(kRate * 4);
  for (auto _ : bench) {
    // Every pass starts from a cleared state and sets the channel count and filter again, so it
    // decodes the same second from the first block instead of carrying on from the last pass. This
    // small setup is part of the measured time.
    ClearDecoderState(state);
    SetDecoderChannelCount(state, static_cast<uint8_t>(channels));
    SetDecoderFilter(state, header.filter_frequency, kRate);
    const uint32_t decoded = DecodeStreamBlocks(state, kRate, input, static_cast<uint32_t>(blocks.size()), consumed,
                                                channels, outputs, kRate);
    benchmark::DoNotOptimize(decoded);
  }
  // An item is one sample of one channel, so a stereo pass counts 96,000.
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kRate * channels);
}
BENCHMARK(BM_DecodeStreamBlocks)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Argument 1: through an index; 0: the linear search. Keys of every row in
// turn, in a shuffled 1,000-row table.
void BM_FindColumnTableRow(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  constexpr uint32_t kRows = 1000;
  std::vector<uint32_t> order(kRows);
  for (uint32_t i = 0; i < kRows; ++i) order[i] = i;
  // The fixed seed gives the same row order on every run with the same standard library, so
  // results can be compared.
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  tools::ColumnTableSpec spec{"waves", kRows, {{kColumnText, "name", true, std::nullopt, {}}}};
  // Row i holds the name numbered order[i], so a key's number says nothing about its row. Over a
  // full cycle of keys, a scan that stops at its match passes about 500 rows on average, whatever
  // the shuffle.
  for (uint32_t i = 0; i < kRows; ++i) spec.columns[0].rows.push_back(tools::TableText("wave_" + std::to_string(order[i])));
  const std::vector<uint8_t> image = tools::WriteColumnTable(spec);
  GuestBlocks guest;
  const uint32_t at = guest.Copy(image, static_cast<uint32_t>(image.size()));
  const uint32_t heap = CreateEngineHeapInBuffer(guest.Zeroed(64 * 1024), 64 * 1024);
  const uint32_t table = OpenColumnTable(heap, 1, at, static_cast<uint32_t>(image.size()));
  // The index is built once, before the loop, so its cost is not in the measured lookups.
  if (bench.range(0) != 0) BuildColumnIndex(table, 0, 0);
  // Each key has a 16-byte slot. The longest, "wave_999", needs 9 bytes with its terminator.
  const uint32_t keys = guest.Zeroed(kRows * 16);
  for (uint32_t i = 0; i < kRows; ++i) {
    const std::string key = "wave_" + std::to_string(i);
    std::memcpy(GuestRecord<char>(keys + 16 * i), key.c_str(), key.size() + 1);
  }
  uint32_t next = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FindColumnTableRow(table, 0, keys + 16 * next));
    next = next + 1 == kRows ? 0 : next + 1;
  }
  // The table's heap lies in one of the guest blocks, so the table must go before those blocks are
  // given back at the end of the function.
  DestroyColumnTable(table);
}
BENCHMARK(BM_FindColumnTableRow)->Arg(1)->Arg(0);

// 1 MiB of mixed sound-like data: a tone's bytes, silence and noise.
void BM_DecompressSoundFileInPlace(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  constexpr uint32_t kBytes = 1 << 20;
  std::vector<uint8_t> data(kBytes);
  std::mt19937 random(13);
  for (uint32_t i = 0; i < kBytes; ++i) {
    // The kind of data changes every 4,096 bytes and repeats after 16 KiB. Byte 5,000, for
    // example, falls in part 1 and is silence.
    const uint32_t part = (i / 4096) % 4;
    // The tone stays between 28 and 228, so the cast to a byte cannot overflow. Part 2 holds each
    // value from 0 to 12 for seven bytes, and the noise uses only the low four bits.
    data[i] = part == 0   ? static_cast<uint8_t>(128 + 100 * std::sin(i * 0.05))
              : part == 1 ? 0
              : part == 2 ? static_cast<uint8_t>((i / 7) % 13)
                          : static_cast<uint8_t>(random() & 0x0F);
  }
  const std::vector<uint8_t> file = tools::CompressBackwardLz(data);
  GuestBlocks guest;
  const uint32_t buffer = guest.Zeroed(kBytes);
  const uint32_t scratch = guest.Zeroed(kLzScratchBytes);
  for (auto _ : bench) {
    // Expanding overwrites the compressed bytes in the same buffer, so the file is copied in again
    // before each pass, with the clock stopped.
    bench.PauseTiming();
    std::memcpy(GuestRecord<uint8_t>(buffer), file.data(), file.size());
    bench.ResumeTiming();
    const uint32_t n = DecompressSoundFileInPlace(scratch, buffer, static_cast<uint32_t>(file.size()), buffer, kBytes);
    if (n != kBytes) bench.SkipWithError("the file did not expand in place");
  }
  // The rate counts expanded bytes, not the smaller number read from the compressed file.
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kBytes);
}
BENCHMARK(BM_DecompressSoundFileInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::soundengine
