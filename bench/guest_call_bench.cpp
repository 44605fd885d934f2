// Calls through a guest code address: the indirect-call table lookup plus the
// thunk that moves arguments and results through the CPU state.

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <array>

namespace korvend {
namespace {

uint32_t AddOne(uint32_t x) { return x + 1; }

// The title's functions plus AddOne, built once (an installed table must
// outlive its installation) and installed for each benchmark, so a
// benchmark after these finds every title function where it looks.
void InstallBenchTable() {
  LoadTitleImage();
  static constexpr std::array<GuestFunctionDef, 1> kFunctions = {GUEST_FUNCTION(AddOne)};
  static const GuestFunctionTable table = TitleFunctionsWith(kFunctions);
  InstallGuestFunctionTable(table);
}

void BM_CallIndirect(benchmark::State& bench) {
  InstallBenchTable();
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
  InstallBenchTable();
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
