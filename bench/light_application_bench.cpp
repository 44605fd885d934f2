// Loading a light set with a main light and two lit point lights: what a
// queued draw pays whenever its light set differs from the one before.

#include "bench/gl_bench_device.h"
#include "game/flow/light_application.h"
#include "game/flow/ltet_records.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

constexpr uint32_t kMain = 0, kFirstPoint = 48, kSecondPoint = 49;

void PrepareLight(uint32_t index, int32_t type, float base) {
  LtetEntry& entry = gLtetPool->entries[index];
  entry.value = 1;
  LtetLightBlock& block = entry.current;
  block.type = type;
  for (int i = 0; i < 3; ++i) {
    block.direction[i] = base + static_cast<float>(i);
    block.position[i] = base - static_cast<float>(i);
  }
  for (int i = 0; i < 4; ++i) {
    block.diffuse[i] = 0.5f;
    block.specular[i] = 0.25f;
    block.hemisphere[i] = 0.75f;
    block.ambient[i] = 0.125f;
  }
  block.near_distance = 2.0f;
  block.far_distance = 10.0f;
}

void BM_ApplyLightSet(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  PrepareLight(kMain, kLtetDirectionalLight, 1.0f);
  PrepareLight(kFirstPoint, kLtetPointLight, 3.0f);
  PrepareLight(kSecondPoint, kLtetPointLight, 5.0f);
  const uint32_t light_set = (kMain << 24) | (kFirstPoint << 16) | (kSecondPoint << 8);
  for (auto _ : bench) ApplyLightSet(light_set);
}
BENCHMARK(BM_ApplyLightSet);

}  // namespace
}  // namespace korvend::flow
