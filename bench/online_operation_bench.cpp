// The online operation service: an update without a request in flight (the
// settle step after a write's session), and the friends board of 101 rows
// from the statistics results (sort and row conversion, with the attachment
// privilege asked for every other player's row).

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/online/online_read_steps.h"
#include "game/services/online/online_write_steps.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xam/online_backend.h"
#include "tests/support/scripted_board.h"

#include <benchmark/benchmark.h>

namespace korvend::services {
namespace {

constexpr uint32_t kFriends = 100;

// The static initializer runs its setup once per process, so the benchmarks share one function
// table, guest thread and service manager, while the service is constructed and signed in anew on
// each call.
OnlineOperationService& Prepare() {
  static const bool ready = [] {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    // Never deleted, so the guest thread outlives this call and serves the later benchmarks.
    new GuestThreadContext();
    core::AcquireServiceManager(0);
    return true;
  }();
  (void)ready;
  ConstructOnlineOperationService();
  korvend::test::SignInOnline();
  return *gOnlineOperationService;
}

void BM_OnlineUpdateWithoutRequest(benchmark::State& bench) {
  OnlineOperationService& service = Prepare();
  // Puts the service straight into the settle step, with no write session run first.
  service.request_in_flight = 0;
  service.state = kStepSettle;
  const uint32_t address = gOnlineOperationService.address();
  for (auto _ : bench) {
    // Set again each pass so that every timed update starts from the same counter value.
    service.update_counter_b = 1;
    benchmark::DoNotOptimize(RunOnlineOperation(address));
  }
  // Had the state moved on, later passes would have timed another step, so the result is rejected.
  if (service.state != kStepSettle) bench.SkipWithError("the update left the settle step");
  bench.SetItemsProcessed(bench.iterations());
  korvend::test::LeaveOnline();
}
BENCHMARK(BM_OnlineUpdateWithoutRequest)->Unit(benchmark::kNanosecond);

void BM_FillFriendLeaderboardRows(benchmark::State& bench) {
  OnlineOperationService& service = Prepare();
  xam::ScriptedOnline script;
  script.privileges = {247};
  // Ratings in no order, so that the sort has work to do.
  script.board.push_back({korvend::test::OwnXuid(), 7, 50'000, "Player", 1, 64});
  for (uint32_t i = 0; i < kFriends; ++i) {
    const uint64_t xuid = korvend::test::kBoardFirstXuid + i + 1;
    // 7919 shares no factor with 100000, so the ratings are distinct: i = 1 gives 7919, i = 12
    // gives 95028 and i = 13 wraps to 2947. None equals the player's 50000.
    script.board.push_back({xuid, i + 1, static_cast<int64_t>((i * 7919u) % 100'000u), "Friend", 2, 64});
    // The same xuid as the board row, which ties the friend to its rating.
    script.friends.push_back({xuid, "Friend", 0});
  }
  xam::ScriptOnline(script);
  RequestLeaderboard(0x20101, 0, 0);
  // Both waits are bounded, so a read that never starts ends in the check below instead of a hang.
  for (int frame = 0; frame < 8 && service.state != kStepReadFriendRatings; ++frame) core::UpdateServices();
  for (int frame = 0; frame < 2 && service.request_in_flight == 0; ++frame) core::UpdateServices();
  // 101 ids are expected: the 100 friends and the player.
  if (service.xuid_count != kFriends + 1 || service.stats_results == 0u) {
    bench.SkipWithError("the friends' ratings were not read");
    return;
  }
  for (auto _ : bench) {
    service.success = 0;
    FillFriendLeaderboardRows(service);
    benchmark::DoNotOptimize(service.results.row_count.get());
  }
  if (service.results.row_count != static_cast<int16_t>(kFriends + 1)) bench.SkipWithError("not 101 rows");
  bench.SetItemsProcessed(bench.iterations());
  StopOnlineOperation();
  for (int frame = 0; frame < 4; ++frame) core::UpdateServices();
  korvend::test::LeaveOnline();
}
BENCHMARK(BM_FillFriendLeaderboardRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::services
