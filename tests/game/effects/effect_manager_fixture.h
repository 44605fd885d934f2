/*
 * Sets up a working effect manager for each test and gives the tests scripted handlers to hang on
 * its objects. SetUp builds the heap set, the task manager, an empty entry list and then task 13,
 * whose work area address is kept for the helpers. Tests make objects, run an update, draw or task
 * pass, and compare gHandlerCalls with the calls they expect. That log is shared by all tests in
 * the program, so SetUp clears it.
 */
#pragma once
// Task 13 over a fresh task manager and heap set, an empty entry list, and
// handlers that record which objects they were called with.

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_pool_lists.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::effects::test {

// Handler calls in order: {what, object}.
enum class Call { kUpdate, kRelease, kDraw };
// The defaulted equality lets a test compare a whole sequence of calls with one expectation, so
// order and count are checked together.
struct HandlerCall {
  Call what;
  uint32_t object;
  bool operator==(const HandlerCall&) const = default;
};
inline std::vector<HandlerCall> gHandlerCalls;

inline void RecordUpdate(uint32_t object) { gHandlerCalls.push_back({Call::kUpdate, object}); }
inline void RecordRelease(uint32_t object) { gHandlerCalls.push_back({Call::kRelease, object}); }
inline void RecordDraw(uint32_t object) { gHandlerCalls.push_back({Call::kDraw, object}); }
inline void EndSelf(uint32_t object) {
  RecordUpdate(object);
  // Clearing the live bit inside the handler leaves the release and the freeing to the update that
  // called it.
  GuestRecord<EffectObject>(object)->flags = GuestRecord<EffectObject>(object)->flags & ~kEffectLive;
}
inline void FinishSelf(uint32_t object) {
  RecordUpdate(object);
  // The object stays live: being finished ends it only together with the auto-remove flag.
  GuestRecord<EffectObject>(object)->flags = GuestRecord<EffectObject>(object)->flags | kEffectFinished;
}
// Makes one new object with the recording update handler.
inline void SpawnOne(uint32_t object) {
  // The new object gets the plain recorder and not this handler. An object made during a pass is
  // stepped in the same pass, so spawning another spawner would go on until the pool was full.
  // With a full pool nothing is made.
  RecordUpdate(object);
  const uint32_t made = AllocDefaultEffectObject();
  if (made != 0u) GuestRecord<EffectObject>(made)->update_handler = GuestAddressOf<&RecordUpdate>();
}

inline constexpr GuestFunctionDef kHandlerFunctions[] = {GUEST_FUNCTION(RecordUpdate), GUEST_FUNCTION(RecordRelease),
                                                         GUEST_FUNCTION(RecordDraw),   GUEST_FUNCTION(EndSelf),
                                                         GUEST_FUNCTION(FinishSelf),   GUEST_FUNCTION(SpawnOne)};

// Empties the entry list as the image holds it.
inline void EmptyEffectEntryList() {
  gEffectEntryList.WriteInitialValue(reinterpret_cast<uint8_t*>(gEffectEntryList.get()));
}

class EffectManagerFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    // The static table is built once and outlives this function, however many suites share the
    // fixture.
    static const GuestFunctionTable table = TitleFunctionsWith(kHandlerFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // The list must be emptied before task 13 is created, since the task registers its built-in
    // entries there and a later emptying would lose them.
    EmptyEffectEntryList();
    gHandlerCalls.clear();
    ASSERT_EQ(CreateEffectManagerTask(0), 1u);
    work_ = *gActiveEffectManager;
    ASSERT_NE(work_, 0u);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *gActiveEffectManager = 0;
  }

  EffectManagerWork& Work() const { return *GuestRecord<EffectManagerWork>(work_); }
  EffectObjectList& List() const { return *GuestRecord<EffectObjectList>(Work().list); }
  static EffectObject& Object(uint32_t object) { return *GuestRecord<EffectObject>(object); }
  // A new object with the given handlers (0 = none) and run state.
  static uint32_t Make(uint32_t update = 0, uint32_t run_state = 0, uint32_t flags = 0) {
    const uint32_t object = AllocDefaultEffectObject();
    EXPECT_NE(object, 0u);
    if (object == 0u) return 0;
    Object(object).update_handler = update;
    Object(object).run_state = run_state;
    // The flags are added to those set by the allocation, so the live bit is kept.
    Object(object).flags = Object(object).flags | flags;
    return object;
  }
  // The objects of the list in list order.
  std::vector<uint32_t> Objects() const {
    std::vector<uint32_t> objects;
    // The walk ends at the node stored in head, not at a null link, so an empty list yields no
    // objects.
    for (uint32_t node = List().sentinel.links.next; node != List().head; node = GuestRecord<ListLinks>(node)->next) {
      objects.push_back(node + offsetof(EffectObjectNode, object));
    }
    return objects;
  }
  void Update() const { EffectManagerUpdate(work_); }

  uint32_t work_ = 0;
  GuestThreadContext thread_;
};

}  // namespace korvend::effects::test
