// Calls through a guest code address: the indirect-call table lookup plus the
// thunk that moves arguments and results through the CPU state.

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>

namespace korvend {
namespace {

uint32_t AddOne(uint32_t x) { return x + 1; }

// Built and installed once: the table must outlive its installation.
const GuestFunctionTable& BenchTable() {
  static const GuestFunctionTable table = [] {
    vela::GuestMemory::Reserve();
    static constexpr std::array<GuestFunctionDef, 1> kFunctions = {GUEST_FUNCTION(AddOne)};
    const std::array<std::span<const GuestFunctionDef>, 1> lists = {kFunctions};
    GuestFunctionTable::BuildResult built = GuestFunctionTable::Build(lists);
    if (!built.error.empty()) {
      std::fprintf(stderr, "bench function table: %s\n", built.error.c_str());
      std::abort();
    }
    return std::move(built.table);
  }();
  static const bool installed = (InstallGuestFunctionTable(table), true);
  (void)installed;
  return table;
}

void BM_CallIndirect(benchmark::State& bench) {
  BenchTable();
  GuestThreadContext thread;
  GuestCpuState& state = thread.state();
  uint32_t address = GuestAddressOf<&AddOne>();
  state.r[3] = 0;
  // r3 carries from one call to the next, as a value in guest registers does;
  // the address is opaque each time, as one loaded from guest data is.
  for (auto _ : bench) {
    benchmark::DoNotOptimize(address);
    CallIndirect(state, address);
  }
  if (state.r[3] != static_cast<uint64_t>(bench.iterations())) {
    bench.SkipWithError("AddOne did not run once per iteration");
  }
}
BENCHMARK(BM_CallIndirect);

void BM_CallGuestTyped(benchmark::State& bench) {
  BenchTable();
  GuestThreadContext thread;
  uint32_t address = GuestAddressOf<&AddOne>();
  uint32_t x = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(address);
    x = CallGuest<uint32_t>(address, x);
    benchmark::DoNotOptimize(x);
  }
  if (x != static_cast<uint32_t>(bench.iterations())) bench.SkipWithError("AddOne did not run once per iteration");
}
BENCHMARK(BM_CallGuestTyped);

}  // namespace
}  // namespace korvend
