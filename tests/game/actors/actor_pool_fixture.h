/*
 * Gives each test a freshly initialised actor pool and a log of the handler calls it makes. A test
 * points a kind at the recording handlers, fills the shared spawn record, spawns through it,
 * drives the pool and compares the log with the calls it expects. The handlers reach the pool as
 * guest addresses, so the suite installs them in the function table before any test runs. One
 * block of guest memory serves as both spawn record and argument space, and is wiped before each
 * test. The kind and variant tables are edited in place, which is why they are copied first and
 * written back at the end.
 */
#pragma once
// Task 22 over a fresh task manager and heap set, its init run, the matrix
// stack built, the neighbours' stand-ins cleared, and handlers that record
// the nodes they were called with. The kind and variant tables are put back
// after each test.

#include "tests/support/unmarked_stage_zero.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/spray_effects.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "tests/game/nodes/live_nodes.h"
#include "game/player/player_records.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_driver.h"
#include "game/ui/front_end_mode.h"
#include "game/views/view_table.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/collision_groups.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace korvend::actors::test {

enum class Call { kSpawn, kUpdate, kDraw, kRelease };
// The defaulted equality lets a test compare the whole log with an expected list, which checks the
// number, order, type and node of the calls in one step.
struct HandlerCall {
  Call what;
  uint32_t node;
  bool operator==(const HandlerCall&) const = default;
};
// Being inline, this is one log shared by all source files that include the header; SetUp empties
// it.
inline std::vector<HandlerCall> gCalls;

inline void RecordSpawn(uint32_t node) { gCalls.push_back({Call::kSpawn, node}); }
inline void RecordUpdate(uint32_t node) { gCalls.push_back({Call::kUpdate, node}); }
inline void RecordDraw(uint32_t node) { gCalls.push_back({Call::kDraw, node}); }
inline void RecordRelease(uint32_t node) { gCalls.push_back({Call::kRelease, node}); }

// The pool calls handlers through guest address words, so the recorders need entries in the
// function table before a kind can name them.
inline constexpr GuestFunctionDef kHandlerFunctions[] = {GUEST_FUNCTION(RecordSpawn), GUEST_FUNCTION(RecordUpdate),
                                                         GUEST_FUNCTION(RecordDraw), GUEST_FUNCTION(RecordRelease)};

class ActorPoolFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kHandlerFunctions);
    InstallGuestFunctionTable(table);
    // Allocated once per suite. The address is static and shared by the derived fixtures, which
    // works because suites run one after another and each frees its block at the end.
    scratch_ = xapi::XPhysicalAlloc(kScratchSize, 0, 0, 0x20000404);
  }
  static void TearDownTestSuite() { xapi::XPhysicalFree(scratch_); }

  void SetUp() override {
    // The copies are taken before anything that can fail: TearDown runs even after a fatal failure
    // in SetUp and would then write back empty tables.
    saved_tables_ = *ActorLevelAndKindTable;
    saved_variants_ = *ActorVariantTable;
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    std::memset(GuestRecord<uint8_t>(scratch_), 0, kScratchSize);
    korvend::test::ClearCollisionBlock();
    camera::ClearSprayEffectCalls();
    korvend::test::ResetCueRequests();
    gCalls.clear();
    // This call also sets the mode to 7, so the mode has to be zeroed after it, not before.
    SetOptionByteFive(0);
    app_modes::gAppModeRecord->current_mode = 0;
    ClearView();
    for (be_f32* p : {flow::gGameState->point_a.data(), flow::gGameState->point_b.data(), flow::gGameState->point_d.data()}) {
      SetVec(p, 0, 0, 0);
    }
    nodes::test::StartLiveTask7();
    task_ = CreateActorPoolTask(0);
    ASSERT_NE(task_, 0u);
    // Running the init directly makes the work area ready without driving a frame.
    tasks::RunTaskInitNow(tasks::TaskPtr(task_));
    work_ = tasks::GetTaskWorkArea(tasks::TaskPtr(task_));
    ASSERT_NE(work_, 0u);
    // Zeros are not neutral defaults here: owner 0 would name a real index. InitActorNode accepts
    // the bare record and writes the spawn defaults, such as owner -1 and follow factor 1.
    InitActorNode(Record());
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *ActorLevelAndKindTable = saved_tables_;
    *ActorVariantTable = saved_variants_;
  }

  ActorPool& Pool() const { return PoolAt(work_); }
  ActorPoolHeader& Header() const { return Pool().header; }
  uint32_t NodeAddr(int32_t i) const { return NodeAddress(work_, i); }
  ActorNode& Node(int32_t i) const { return NodeAt(NodeAddr(i)); }

  // The spawn record the tests fill (reset by SetUp).
  static uint32_t Record() { return scratch_; }
  static ActorSpawnRecord& Spawn() { return *GuestRecord<ActorSpawnRecord>(scratch_); }
  // 64 free bytes of guest memory per slot, for arguments.
  static uint32_t Scratch(int32_t slot) { return scratch_ + 0x100u + 64u * static_cast<uint32_t>(slot); }
  // Slot n starts at 0x100 + 64n, so slot 1 is at 0x140. A slot holds 16 floats, and slots 0 to 59
  // fit in the block.
  static GuestPtr<be_f32> Floats(int32_t slot) { return GuestPtr<be_f32>(Scratch(slot)); }

  // Kind k with the recording handlers (0 = none for a false flag).
  static void RecordingKind(int32_t k, bool spawn, bool update, bool draw, bool release) {
    ActorKindEntry& e = ActorKindTableEntry(k);
    e.on_spawn = spawn ? GuestAddressOf<&RecordSpawn>() : 0u;
    e.on_update = update ? GuestAddressOf<&RecordUpdate>() : 0u;
    e.on_draw = draw ? GuestAddressOf<&RecordDraw>() : 0u;
    e.on_release = release ? GuestAddressOf<&RecordRelease>() : 0u;
  }
  // Only the kind and mask are replaced. Other fields a test has set, such as owner_id, carry over
  // to its later spawns. Returns 0 when nothing was spawned.
  uint32_t SpawnKind(int32_t kind, uint32_t mask = 0u) const {
    Spawn().kind_index = kind;
    Spawn().kind_mask = mask;
    return SpawnActor(Record());
  }
  // Option byte 5 with the option gate open (play mode, no front end).
  static void SetOptionByteFive(uint8_t value) {
    app_modes::gAppModeRecord->current_mode = 7;
    *ui::gFrontEndMode = 0;
    settings::gSettingsBlockA->options.bytes[5] = value;
  }
  // View 0 current with the given world-to-view matrix and its inverse.
  static void SetView(const std::array<float, 16>& m, const std::array<float, 16>& inverse) {
    views::gViewTable->current = views::ViewAt(0);
    // The inverse is stored as given and not computed, so the caller has to pass a matching pair.
    for (size_t i = 0; i < 16; ++i) {
      views::gViewTable->views[0].view_matrix[i] = m[i];
      views::gViewTable->views[0].inverse_view_matrix[i] = inverse[i];
    }
  }
  static void ClearView() { views::gViewTable->current = GuestPtr<views::ViewRecord>(); }
  static std::array<float, 3> Vec(const be_f32* v) { return {v[0], v[1], v[2]}; }
  static void SetVec(be_f32* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
  }

  static constexpr uint32_t kScratchSize = 0x1000;
  static inline uint32_t scratch_ = 0;
  uint32_t task_ = 0;
  uint32_t work_ = 0;
  ActorLevelAndKindTables saved_tables_{};
  ActorVariantRows saved_variants_{};
  // As a member it is built before SetUp and destroyed after TearDown, so guest code called in
  // either still has its thread context.
  GuestThreadContext thread_;
  // The cases were written for stage 0 as a plain, unmarked stage.
  korvend::test::UnmarkedStageZero unmarked_stage_zero_;
};

}  // namespace korvend::actors::test
