// One frame of the name-entry screen in its entry state: the update with the
// wheel turning, then the draw with a two-character name, five slots and two
// numbers, on scene objects of the demo bank 6 and the draw layers.

#include "bench/screen_frame_side.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_slots.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/name_entry/name_entry_task.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/cue_requests.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::name_entry {
namespace {

constexpr int kEntryFrame = 150;

void BM_NameEntryFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareScreenFrame();
  // The closing text finds its part in the demo bank and is drawn.
  korvend::test::InstalledSceneBanks banks;
  banks.Install(kNameEntrySceneBank, tools::DemoSceneBanks()[kNameEntrySceneBank].second);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  const NameEntryPtr work(core::OperatorNew(sizeof(NameEntryTask)));
  std::memset(static_cast<void*>(work.get()), 0, sizeof(NameEntryTask));
  for (int i = 0; i <= kEntryFrame; ++i) Task49Update(work);
  NameEntryTask snapshot;
  std::memcpy(static_cast<void*>(&snapshot), work.get(), sizeof(NameEntryTask));
  snapshot.name[0] = 'A';
  snapshot.name[1] = 'B';
  snapshot.length = 2;
  for (int8_t j = 0; j < 5; ++j) snapshot.slot_values[j] = j;
  snapshot.wheel_target = 30;  // turning every frame
  uint32_t frames = 0;
  for (auto _ : bench) {
    std::memcpy(static_cast<void*>(work.get()), &snapshot, sizeof(NameEntryTask));
    draw::ResetDrawLayers();
    Task49Update(work);
    Task49Draw(work);
    // Each cue played holds a voice until task 18 starts it; give them back now and then.
    if ((++frames & 255u) == 0) korvend::test::ResetCueRequests();
  }
  bench.SetItemsProcessed(bench.iterations());
  korvend::test::ResetCueRequests();
  audio::ShutdownSoundSlots();  // the screen's music player
}
BENCHMARK(BM_NameEntryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::name_entry
