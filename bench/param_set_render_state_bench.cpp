// The parameter set's render state: fog, luminance, scattering with the
// main light's transmittance and the vertex block, as the frame composer
// sends it before the scene passes of every frame.

#include "bench/gl_bench_device.h"
#include "game/flow/ltet_records.h"
#include "game/flow/param_set_render_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

void BM_ApplyParamSetRenderState(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  LtetLightBlock& light = gLtetPool->entries[0].current;
  light.type = kLtetDirectionalLight;
  light.direction[1] = 0.5f;
  light.direction[2] = -1.0f;
  object_pool::ParamSetBody& body = object_pool::gCurrentParamSet->body;
  body.fog_enabled = 1;
  body.fog_mode = 0x0801;
  body.fog_end = 100.0f;
  body.scattering.first_amount = 1.0f;
  body.scattering.second_amount = 2.0f;
  body.vertex_block_index = 1;
  for (auto _ : bench) ApplyParamSetRenderState();
}
BENCHMARK(BM_ApplyParamSetRenderState);

}  // namespace
}  // namespace korvend::flow
