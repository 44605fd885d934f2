// Three marker boards of 35 records each, as task 47 runs them at most: the
// normal driver's update of all three, and their draw (the 32 markers in
// draw order and the centre) into the draw layers.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tools/demo_front_end_models.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

namespace korvend::figures {
namespace {

constexpr int32_t kBoardCount = 3;

// Three boards of key 3 whose 35 records run along the marker codes, in
// use and active, so every marker is set up and the chain moves on; the
// objects are released at the end.
class Boards {
 public:
  Boards() {
    PrepareFrontEndScreenFrame(banks_);
    CreateKeyedActivityTask(0);
    tasks::RunTaskInitNow(tasks::FindLiveTask(kKeyedActivityTaskId));
    for (int32_t n = 0; n < kBoardCount; ++n) {
      StartTask47Entry(100 + n);
      const uint32_t body = ActivityBodyOf(FindTask47Entry(100 + n));
      ActivityBody& b = *GuestRecord<ActivityBody>(body);
      std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
      b.key = 3;
      SetupActivityMarkers(body);
      for (int32_t i = 0; i < kActivityRecordCount; ++i) b.records[i] = {static_cast<int8_t>(i % 27), 0x90, 1};
      b.record_count = kActivityRecordCount;
      bodies_[static_cast<size_t>(n)] = body;
    }
  }
  ~Boards() {
    for (uint32_t body : bodies_) ReleaseActivityObjects(body);
    tasks::DestroyAllTasks();
  }
  const std::array<uint32_t, kBoardCount>& bodies() const { return bodies_; }

 private:
  static bool LoadImage() {
    LoadTitleImage();
    return true;
  }
  bool loaded_ = LoadImage();  // before the thread's stack is taken
  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
  std::array<uint32_t, kBoardCount> bodies_{};
};

void BM_MarkerBoardsUpdate(benchmark::State& bench) {
  const Boards boards;
  for (auto _ : bench) {
    for (uint32_t body : boards.bodies()) UpdateActivityMarkers(body);
  }
}
BENCHMARK(BM_MarkerBoardsUpdate)->Unit(benchmark::kMicrosecond);

void BM_MarkerBoardsDraw(benchmark::State& bench) {
  const Boards boards;
  for (uint32_t body : boards.bodies()) UpdateActivityMarkers(body);
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    for (uint32_t body : boards.bodies()) DrawItemBoardActivity(Task47EntryOf(body));
  }
}
BENCHMARK(BM_MarkerBoardsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
