// A scene-layer data file as its load request delivers it, ending where
// committed memory ends: whatever its bytes, the check either refuses them
// with a reason and leaves them as they were, or the conversion that follows
// stays inside them; an accepted file is then built on a test-made layer,
// run for a few frames and stopped, which frees all the build made.

#include "fuzz_guest_memory.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/stage/scene_layer/layer_file_walk.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

constexpr int kFrames = 8;
constexpr int32_t kNoView = 255;

void Prepare() {
  static const bool ready = [] {
    LoadTitleImage();
    math::ConstructMatrixStack();
    // A refused or oddly built file logs once per input.
    vela::SetLogLevel(vela::RegisterLogCategory("stage"), spdlog::level::off);
    vela::SetLogLevel(vela::RegisterLogCategory("views"), spdlog::level::off);
    return true;
  }();
  (void)ready;
}

// Builds the converted file at `block` on a layer of its own, runs it and
// stops it.
void BuildAndRun(uint32_t block) {
  const uint32_t work_block = ui::AllocGameMemoryZeroed(static_cast<int32_t>(sizeof(stage::SceneLayerWork)), 0);
  const uint32_t entry = ui::AllocGameMemoryZeroed(static_cast<int32_t>(sizeof(stage::SceneModeEntry)), 0);
  if (work_block == 0u || entry == 0u) std::abort();
  const stage::LayerWorkPtr work(work_block);
  GuestRecord<stage::SceneModeEntry>(entry)->kind = 3;
  work->view_id = kNoView;
  work->flags = stage::kLayerStartFlags;
  work->mode_entry = entry;
  work->requested_entry = entry;
  work->file_entry = entry;
  work->data_file = block;
  work->state = stage::kLayerModeSelected;
  stage::BuildSceneLayer(work);
  for (int frame = 0; frame < kFrames && work->state == stage::kLayerRunning; ++frame) stage::RunSceneLayer(work);
  stage::StopSceneLayer(work);
  if (work->elements != 0u || work->node_matrices != 0u || work->sprite_table != 0u) std::abort();
  ui::FreeGameMemory(entry);
  ui::FreeGameMemory(work_block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Prepare();
  static GuestThreadContext thread;
  core::InitHeapSet();
  const uint32_t block = fuzz::PlaceInput(data, size);
  const stage::LayerFileCheck check =
      stage::CheckSceneLayerFile(GuestRecord<uint8_t>(block), static_cast<uint32_t>(size));
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  if (!check.ok) {
    if (check.failure.empty()) std::abort();
    return 0;
  }
  stage::ConvertSceneLayerFile(block);
  BuildAndRun(block);
  return 0;
}
