/*
 * Turns task handler calls into text that a test can compare. Each recording handler hands its
 * work address to Record, which builds "name.kind" from the work area, appends it to gCalls and
 * then runs the action stored under that text in gActions. TaskTest resets both containers and the
 * task manager before a test, and its Make gives a task these handlers through their guest
 * addresses. The containers are globals of this file because the handlers receive nothing but a
 * work address.
 */
#include "task_test_support.h"

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <cstring>
#include <map>
#include <utility>

namespace korvend::tasks::testing_support {
namespace {

// Make writes at most the first 15 bytes of this area, so a longer name is cut to 15 characters.
constexpr int32_t kNameAreaSize = 16;

std::vector<std::string> gCalls;
std::map<std::string, std::function<void()>> gActions;

// Work address 0 stands for the root, which has no name to read. For the others the read stops
// after 16 bytes even if no terminator is found.
std::string NameOfWork(uint32_t work) {
  if (work == 0) return "root";
  const char* text = GuestRecord<const char>(work);
  return std::string(text, strnlen(text, kNameAreaSize));
}

void Record(uint32_t work, const char* kind) {
  std::string call = NameOfWork(work) + "." + kind;
  // Recorded before the action runs, so calls that the action causes come later in the list.
  gCalls.push_back(call);
  if (auto found = gActions.find(call); found != gActions.end()) {
    // The action may attach or drop actions; run a copy.
    std::function<void()> action = found->second;
    action();
  }
}

void RecInit(uint32_t work) { Record(work, "init"); }
void RecUpdate(uint32_t work) { Record(work, "update"); }
void RecExit(uint32_t work) { Record(work, "exit"); }
void RecDraw(uint32_t work) { Record(work, "draw"); }
void RecAlways(uint32_t work) { Record(work, "always"); }

constexpr GuestFunctionDef kRecordingFunctions[] = {
    GUEST_FUNCTION(RecInit), GUEST_FUNCTION(RecUpdate), GUEST_FUNCTION(RecExit),
    GUEST_FUNCTION(RecDraw), GUEST_FUNCTION(RecAlways),
};

}  // namespace

uint32_t RecordingInit() { return GuestAddressOf<&RecInit>(); }
uint32_t RecordingUpdate() { return GuestAddressOf<&RecUpdate>(); }
uint32_t RecordingExit() { return GuestAddressOf<&RecExit>(); }
uint32_t RecordingDraw() { return GuestAddressOf<&RecDraw>(); }
uint32_t RecordingAlways() { return GuestAddressOf<&RecAlways>(); }

uint32_t GameHeapBlocksInUse() {
  uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
  return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
}

void TaskTest::SetUpTestSuite() {
  LoadTitleImage();
  // Static, so the table is built once and outlives this function for the suites that install it
  // again.
  static const GuestFunctionTable table = TitleFunctionsWith(kRecordingFunctions);
  InstallGuestFunctionTable(table);
}

void TaskTest::SetUp() {
  core::InitHeapSet();
  gCalls.clear();
  gActions.clear();
  SetPauseFlag(false);
  SetStopFlag(false);
  SetFrameTimeSource(nullptr);
  gFrameTimer->catch_up_count = 0;
  InitTaskManager(RecordingUpdate(), RecordingDraw());
}

void TaskTest::TearDown() {
  // Dropped before the tasks are destroyed: an action may capture locals of the test body, which
  // has already ended.
  gActions.clear();
  // Gives the work areas back to the heap, which lives on between tests.
  DestroyAllTasks();
  SetFrameTimeSource(nullptr);
}

TaskPtr TaskTest::Make(const std::string& name, int32_t group, uint32_t id) {
  TaskPtr record = CreateTask(id, kNameAreaSize, group);
  if (!record) return record;
  std::strncpy(GuestRecord<char>(record->work_area), name.c_str(), kNameAreaSize - 1);
  SetTaskHandlers(record, RecordingInit(), RecordingUpdate(), RecordingExit(), RecordingDraw());
  SetTaskAlwaysHandler(record, RecordingAlways());
  return record;
}

// A second action for the same call replaces the first.
void TaskTest::On(const std::string& call, std::function<void()> action) { gActions[call] = std::move(action); }

std::vector<std::string> TaskTest::TakeCalls() { return std::exchange(gCalls, {}); }

std::vector<std::string> TaskTest::ListNames() const {
  std::vector<std::string> names;
  // Starts at the head itself, so the head's back link is expected to point to the head and not to
  // be null.
  TaskPtr previous = State().list_head;
  for (TaskPtr r = State().list_head; r; r = r->next) {
    EXPECT_TRUE(r->previous == previous) << "back link of " << NameOf(r);
    names.push_back(NameOf(r));
    previous = r;
  }
  return names;
}

std::string TaskTest::NameOf(TaskPtr record) { return NameOfWork(record->work_area); }

// Writes the whole word, so other flag bits are cleared too.
void SetPauseFlag(bool on) { player::gPlayerModuleState->flags = on ? 1u : 0u; }
void SetStopFlag(bool on) { player::gPlayerModuleState->second_pause = on ? 1u : 0u; }

}  // namespace korvend::tasks::testing_support
