// Three marker boards of 35 records each, as task 47 runs them at most: the
// normal driver's update of all three, and their draw (the 32 markers in
// draw order and the centre) into the draw layers.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tools/demo_front_end_models.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

namespace korvend::figures {
namespace {

constexpr int32_t kBoardCount = 3;

// Boards of key 3 whose 35 records run along the marker codes, in use and
// active, so every marker is set up and the chain moves on.
std::array<uint32_t, kBoardCount> StartBoards() {
  CreateKeyedActivityTask(0);
  tasks::RunTaskInitNow(tasks::FindLiveTask(kKeyedActivityTaskId));
  std::array<uint32_t, kBoardCount> bodies{};
  for (int32_t n = 0; n < kBoardCount; ++n) {
    StartTask47Entry(100 + n);
    const uint32_t body = ActivityBodyOf(FindTask47Entry(100 + n));
    ActivityBody& b = *GuestRecord<ActivityBody>(body);
    std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
    b.key = 3;
    SetupActivityMarkers(body);
    for (int32_t i = 0; i < kActivityRecordCount; ++i) {
      b.records[i] = {static_cast<int8_t>(i % 27), 0x90, 1};
    }
    b.record_count = kActivityRecordCount;
    bodies[static_cast<size_t>(n)] = body;
  }
  return bodies;
}

void BM_MarkerBoardsUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::InstalledSceneBanks banks;
  PrepareFrontEndScreenFrame(banks);
  const std::array<uint32_t, kBoardCount> bodies = StartBoards();
  for (auto _ : bench) {
    for (uint32_t body : bodies) UpdateActivityMarkers(body);
  }
  for (uint32_t body : bodies) ReleaseActivityObjects(body);
}
BENCHMARK(BM_MarkerBoardsUpdate)->Unit(benchmark::kMicrosecond);

void BM_MarkerBoardsDraw(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::InstalledSceneBanks banks;
  PrepareFrontEndScreenFrame(banks);
  const std::array<uint32_t, kBoardCount> bodies = StartBoards();
  for (uint32_t body : bodies) UpdateActivityMarkers(body);
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    for (uint32_t body : bodies) DrawItemBoardActivity(Task47EntryOf(body));
  }
  for (uint32_t body : bodies) ReleaseActivityObjects(body);
}
BENCHMARK(BM_MarkerBoardsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
