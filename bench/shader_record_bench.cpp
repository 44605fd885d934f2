// The shader record table on the null backend: the build from the demo
// program archive (inflate and container copies, no compile), an apply by a
// cached group name whose programs are already bound, and a group lookup
// that misses. Each build's groups and programs are given back outside the
// timing.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/shader_options.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "game/render/shader_record_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/shader_groups_reset.h"
#include "tools/program_archive_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace korvend::render {
namespace {

struct DemoArchive {
  uint32_t block = 0;
  uint32_t size = 0;
};

// The table's globals, a program id 0 for the built-ins, and the demo
// archive in guest memory.
DemoArchive SetUpTable() {
  static const DemoArchive archive = [] {
    vela::SetLogLevel(vela::RegisterLogCategory("render"), spdlog::level::warn);
    EnsureGlBenchDevice();
    InitShaderGroupTableGlobal();
    InitProgramDataArchiveGlobal();
    InitPendingProgramListGlobal();
    ResetProgramBindings();
    const tools::BuiltArchive built = tools::BuildProgramArchive();
    if (!built.error.empty()) std::abort();
    const uint32_t size = static_cast<uint32_t>(built.bytes.size());
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block), built.bytes.data(), size);
    uint32_t ids = xapi::XPhysicalAlloc(4, 0, 0, 0x20000404);
    if (ProgramState().program_count == 0) glGenProgramsARB(1, GuestPtr<be_u32>(ids));
    return DemoArchive{block, size};
  }();
  return archive;
}

void BM_BuildShaderRecordTable(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const DemoArchive archive = SetUpTable();
  const uint32_t base = ProgramState().program_count;
  for (auto _ : bench) {
    if (!BuildShaderGroups(archive.block, archive.size, ImageShaderBuildSources())) std::abort();
    bench.PauseTiming();
    test::DropShaderGroups(base);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_BuildShaderRecordTable)->Unit(benchmark::kMillisecond);

void BM_ApplyShaderByNameCached(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const DemoArchive archive = SetUpTable();
  const uint32_t base = ProgramState().program_count;
  if (!BuildShaderGroups(archive.block, archive.size, ImageShaderBuildSources())) std::abort();
  const uint32_t name = xapi::XPhysicalAlloc(16, 0, 0, 0x20000404);
  std::memcpy(GuestRecord<char>(name), "std", 4);
  ResetShaderOptions();
  SetShaderOption(6, 1);
  BindShaderRecordByName(name);
  for (auto _ : bench) BindShaderRecordByName(name);
  test::DropShaderGroups(base);
}
BENCHMARK(BM_ApplyShaderByNameCached);

void BM_ShaderGroupLookupMiss(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const DemoArchive archive = SetUpTable();
  const uint32_t base = ProgramState().program_count;
  if (!BuildShaderGroups(archive.block, archive.size, ImageShaderBuildSources())) std::abort();
  for (auto _ : bench) benchmark::DoNotOptimize(FindShaderGroupEntry(*gShaderGroupTable, "sprite_elements"));
  test::DropShaderGroups(base);
}
BENCHMARK(BM_ShaderGroupLookupMiss);

}  // namespace
}  // namespace korvend::render
