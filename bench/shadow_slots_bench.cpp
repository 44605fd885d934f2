// The shadow slot bank on the null backend (the program's): a frame of three
// active slots (prepare, three begin/end pairs without casters, the
// receivers bound and unbound), the soft shadow with five blur passes, and
// task 'SDCL''s update. Targets: the frame at most 80 us, the soft shadow at
// most 120 us, the update at most 5 us.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/kept_gl_matrices.h"
#include "bench/kept_gl_programs.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_records.h"
#include "game/score/sdcl_task.h"
#include "game/score/shadow_receivers.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/shadow_slot_capture.h"
#include "game/score/slot_bank_operations.h"
#include "game/score/soft_shadow.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

namespace korvend::score {
namespace {

// The bank made on the bench device, a light straight down in entry 0. The
// bank's programs are given back, and the light pool, the current player and
// the GL matrices the passes load are put back when the scene ends.
struct ShadowScene {
  bench::KeptGlPrograms programs;
  bench::KeptGlMatrices matrices;
  flow::LtetPool saved_lights = *flow::gLtetPool;
  uint32_t saved_current = player::gPlayerModuleState->current.address();

  ShadowScene() {
    math::ConstructMatrixStack();
    flow::LtetPoolTaskInit();
    flow::LtetEntryForRead(0).current.direction[1] = 1.0f;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    CreateSlotBank();
  }
  ~ShadowScene() {
    DestroySlotBank();
    *flow::gLtetPool = saved_lights;
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>(saved_current);
  }
  ShadowScene(const ShadowScene&) = delete;
  ShadowScene& operator=(const ShadowScene&) = delete;
};

void ActivateAllSlots() {
  for (int32_t slot = 0; slot < static_cast<int32_t>(kShadowSlotCount); ++slot) SetSlotBankMode(slot);
  SetSlotBankMode(static_cast<int32_t>(kNoShadowSlot));
}

void BM_ShadowFrameThreeSlots(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  ShadowScene scene;
  for (auto _ : bench) {
    ActivateAllSlots();
    PrepareShadowSlots();
    for (uint32_t slot = 0; slot < kShadowSlotCount; ++slot) {
      if (BeginShadowSlotPass(slot) != 0u) EndShadowSlotPass(slot);
    }
    BindShadowReceivers();
    UnbindShadowReceivers();
  }
}
BENCHMARK(BM_ShadowFrameThreeSlots)->Unit(benchmark::kMicrosecond);

void BM_SoftShadowFiveBlurPasses(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  ShadowScene scene;
  SlotBank& bank = *CurrentSlotBank();
  for (auto _ : bench) {
    BuildReceiverPlaneShadow(bank, 0);
    BlurSoftShadow(bank, 5, 1.0f);
  }
}
BENCHMARK(BM_SoftShadowFiveBlurPasses)->Unit(benchmark::kMicrosecond);

void BM_UpdateSdclTask(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  InitSdclTask();
  object_pool::gCurrentParamSet->body.sdcl_half_size = 64.0f;
  object_pool::gCurrentParamSet->body.sdcl_eye[1] = 1.0f;
  // Package 21 held without a texture table: the search finds nothing and
  // every update scrolls and rebuilds the matrix.
  sprites::SpritePackageSlot& package = sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kSdclPackage));
  package.references = 1;
  for (auto _ : bench) UpdateSdclTask();
  package.references = 0;
  object_pool::ResetParamSetBlend();
}
BENCHMARK(BM_UpdateSdclTask)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::score
