#pragma once
// Task 26 on the recorder: created in a fresh task manager and run pass by
// pass, with helpers that read its work area and build requests. The kind
// table is written back to its image after every test, so a test may point
// a kind's routines at a probe.

#include <cstring>

#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

namespace korvend::screen_effects::test {

class ScreenEffectTaskFixture : public ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
    tasks::InitTaskManager(none, none);
    CreateScreenEffectTask();
    Pass();  // the init, then the first update: the idle entry
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    kScreenEffectKinds.WriteInitialValue(reinterpret_cast<uint8_t*>(kScreenEffectKinds.get()));
    ScreenEffectsFixture::TearDown();
  }

  static void Pass(int count = 1) {
    for (int i = 0; i < count; ++i) tasks::RunTaskPass();
  }
  static uint32_t WorkAddress() { return ScreenEffectWorkArea(); }
  static ScreenEffectWork& Work() { return *GuestRecord<ScreenEffectWork>(WorkAddress()); }
  static ScreenEffectKind& Kind(int32_t kind) { return kScreenEffectKinds->at(static_cast<size_t>(kind)); }

  // A request of `kind` with its defaults, `frames` and P0 = marker.
  struct Request {
    GuestStackScratch scratch{sizeof(ScreenEffectRequest)};
    ScreenEffectRequest& record() { return *scratch.as<ScreenEffectRequest>(); }
    uint32_t address() const { return scratch.address(); }
  };
  static int32_t Submit(Request& request, int32_t kind, int32_t frames, uint32_t marker = 0) {
    std::memset(static_cast<void*>(&request.record()), 0, sizeof(ScreenEffectRequest));
    InitScreenEffectRequest(kind, request.address());
    request.record().frames = frames;
    request.record().params[0] = marker;
    return SubmitScreenEffect(request.address());
  }
  static int32_t Submit(int32_t kind, int32_t frames, uint32_t marker = 0) {
    Request request;
    return Submit(request, kind, frames, marker);
  }

  static std::vector<int32_t> ActiveKinds() {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < Work().active_count; ++i) kinds.push_back(Work().active[i].kind);
    return kinds;
  }
};

}  // namespace korvend::screen_effects::test
