// Texture entry points on the null backend in normal mode: a bind of a
// record that already has sampler defaults, which applies its texture and
// the eleven sampler calls to the active unit.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_texel_conversion.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/texture.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace korvend::render {
namespace {

constexpr uint32_t kBenchTextureName = 1200;  // the last record: out of the other benchmarks' way

void BM_RebindTexture(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  GlTextureObject& record = TextureState().records[kBenchTextureName - 1];
  glBindTexture(kTextureTarget2D, kBenchTextureName);
  if (record.texture == 0u) {
    record.texture = d3d::D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, d3d::kResourceTypeTexture);
  }
  for (auto _ : bench) glBindTexture(kTextureTarget2D, kBenchTextureName);
}
BENCHMARK(BM_RebindTexture)->Repetitions(9)->ReportAggregatesOnly(true);

// Rewriting a 256 x 256 RGBA8 level whose tiled storage and level address
// are cached: the texel copy against a plain copy of the same 256 KiB.
constexpr uint32_t kRewriteTextureName = 1199;
constexpr uint32_t kRewriteSize = 256;
constexpr uint32_t kRewriteBytes = kRewriteSize * kRewriteSize * 4;

uint32_t BenchGuestBuffer(uint32_t size) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }

void BM_RewriteCachedTiledLevel(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  uint32_t texels = BenchGuestBuffer(kRewriteBytes);
  glBindTexture(kTextureTarget2D, kRewriteTextureName);
  glTexImage2D(kTextureTarget2D, 0, kGlRgba8, kRewriteSize, kRewriteSize, 0, 0, 0, texels);
  for (auto _ : bench) {
    glTexImage2D(kTextureTarget2D, 0, kGlRgba8, kRewriteSize, kRewriteSize, 0, 0, 0, texels);
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kRewriteBytes);
  xapi::XPhysicalFree(texels);
}
BENCHMARK(BM_RewriteCachedTiledLevel)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PlainCopyOfTheSameBytes(benchmark::State& bench) {
  LoadTitleImage();
  uint32_t source = BenchGuestBuffer(kRewriteBytes);
  uint32_t destination = BenchGuestBuffer(kRewriteBytes);
  for (auto _ : bench) {
    std::memcpy(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(source), kRewriteBytes);
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kRewriteBytes);
  xapi::XPhysicalFree(source);
  xapi::XPhysicalFree(destination);
}
BENCHMARK(BM_PlainCopyOfTheSameBytes)->Repetitions(9)->ReportAggregatesOnly(true);

// Texel conversions, in bytes of source per second.
constexpr uint32_t kConvertedTexels = 64 * 1024;

void BM_ExpandRgb8(benchmark::State& bench) {
  std::vector<uint8_t> source(kConvertedTexels * 3, 0x5A);
  std::vector<uint8_t> destination(kConvertedTexels * 4);
  for (auto _ : bench) {
    ExpandRgb8Texels(destination.data(), source.data(), kConvertedTexels);
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * source.size());
}
BENCHMARK(BM_ExpandRgb8)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FloatsToHalves(benchmark::State& bench) {
  std::vector<uint8_t> source(kConvertedTexels * 4);
  // A spread of exponents: normal, subnormal, zero and saturated halves.
  for (uint32_t i = 0; i < kConvertedTexels; ++i) {
    uint32_t bits = (i * 2654435761u) & 0xC7FFFFFF;
    for (int b = 0; b < 4; ++b) source[4 * i + b] = static_cast<uint8_t>(bits >> (24 - 8 * b));
  }
  std::vector<uint8_t> destination(kConvertedTexels * 2);
  for (auto _ : bench) {
    ConvertFloatsToHalves(destination.data(), source.data(), kConvertedTexels);
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * source.size());
}
BENCHMARK(BM_FloatsToHalves)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
