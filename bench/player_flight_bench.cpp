// The player's flight with the null backend: the main player's flight step
// with course steering on (scripted course points) and no contact, at most
// 2 us; the collision resolution between two walls that hold the contact
// through all eleven passes, over the real sphere, way and wall queries, at
// most 4 us; the replicated player's step, at most 1.5 us.

#include "bench/player_bench_record.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "tests/support/task11_tracks.h"
#include "game/player/player_flight.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_records.h"
#include "game/player/player_replica_flight.h"
#include "game/player/stage_motion_params.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/collision_groups.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::player {
namespace {

constexpr uint32_t kCourseSteering = 0x00002000;

GuestPtr<PlayerRecord> SetUpMainRecord() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  math::ConstructMatrixStack();
  PlayerRecord& r = ResetMainPlayerRecord();
  r.clip_rate = 1.0f;
  r.top_speed_scale = 1.0f;
  const GuestPtr<StageMotionEntry> stage = StageMotionEntryFor(0);
  BlendPlayerMotionParams(GuestPtrTo(&r.motion_params), stage, stage, 1.0f);
  return GuestPtrTo(&r);
}

void BM_StepPlayerStateTwoCourseSteering(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpMainRecord();
  // Track 3 a lane the course follows, the others out of reach.
  korvend::test::Task11Tracks tracks;
  tracks.SetLane(3, 1.0f, 2.0f);
  record->course_index = 3;
  record->axis_a = 0.4f;
  record->axis_b = -0.3f;
  for (auto _ : state) {
    record->flags = kPlayerLocal | kCourseSteering;
    record->position[1] = 5.0f;
    StepPlayerStateTwo(record);
    benchmark::DoNotOptimize(record->body_offset[0]);
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_StepPlayerStateTwoCourseSteering);

void BM_ResolvePlayerCollisionElevenPasses(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpMainRecord();
  record->motion_params.words[kBodyRadius] = 1.0f;
  record->motion_params.words[kBodyHalfHeight] = 0.5f;
  // Two walls 1.5 apart across the craft's way: each pass pushes the body
  // sphere from one into the other.
  korvend::test::ClearCollisionBlock();
  korvend::test::PlaceMeshSlot(1, tools::BoxMesh({-1.5f, 0.0f, -2.0f}, {1.0f, 4.0f, 4.0f}));
  korvend::test::PlaceMeshSlot(2, tools::BoxMesh({2.0f, 0.0f, -2.0f}, {1.0f, 4.0f, 4.0f}));
  GuestStackScratch scratch(9 * sizeof(be_f32));
  be_f32* v = scratch.as<be_f32>();
  // The inputs are reset in the timed loop: a few stores, far less than
  // pausing the clock would cost.
  for (auto _ : state) {
    for (int i = 0; i < 9; ++i) v[i] = 0.0f;
    v[3] = 0.25f;
    v[5] = -2.0f;
    v[8] = -30.0f;
    record->flags = kPlayerLocal;
    benchmark::DoNotOptimize(ResolvePlayerCollision(record, GuestPtrTo(&v[0]), GuestPtrTo(&v[3]),
                                                    GuestPtrTo(&v[6]), 1.0f));
  }
  if ((record->flags & kPlayerContact) == 0u) state.SkipWithError("the walls held no contact");
  korvend::test::ReleaseCollisionBlock();
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_ResolvePlayerCollisionElevenPasses);

void BM_StepPlayerStateTwoOther(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpMainRecord();
  tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6);
  auto& roster = *GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
  std::memset(static_cast<void*>(&roster), 0, sizeof(roster));
  roster.phase = roster::kRosterFinalPhase;
  roster.current_index = 1;
  roster.entries[1].step[2] = -1.0f;
  roster.entries[1].vector[2] = -20.0f;
  roster.entries[1].offset[0] = 4.0f;
  *roster::gRosterEntryCount = 2;
  *roster::gRosterReadyCount = 2;
  PlayerRecord& other = *PlayerRecordAt(1);
  other.position[0] = 6.0f;
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&other);
  uint32_t seq = 0;
  for (auto _ : state) {
    roster.entries[1].sequence = ++seq / 4;
    StepPlayerStateTwoOther(record);
    benchmark::DoNotOptimize(other.position[0]);
  }
  *roster::gRosterEntryCount = 0;
  *roster::gRosterReadyCount = 0;
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_StepPlayerStateTwoOther);

}  // namespace
}  // namespace korvend::player
