/*
 * Records in gHeldPackageStage whose sprite packages are held, and turns a stage number into load,
 * request or release calls for the slots of its layout entry. SwitchStageSpritePackages is made
 * for repeated calls: 1 means ask again, 0 means the current stage is ready.
 */
#include "game/object_pool/ground/stage_sprite_packages.h"

#include "game/flow/game_state.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "platform/runtime/logging.h"

namespace korvend::object_pool {
namespace {

constexpr int32_t kNothingHeld = -1;

// The packages of a stage's layout entry; null (logged) for a number that
// is not a stage.
const PoolLayoutEntry* StageEntry(int32_t stage, const char* caller) {
  // The null makes ForEachPackage do nothing and FirstPackageLoading answer false.
  if (stage < 0 || stage >= kPoolStageLayoutCount) {
    VELA_LOG("object_pool", spdlog::level::warn, "{}: stage {} is not one of the stages 0..{}; it has no packages",
             caller, stage, kPoolStageLayoutCount - 1);
    return nullptr;
  }
  return &(*kPoolLayoutTable)[static_cast<size_t>(stage)];
}

template <typename Fn>
void ForEachPackage(const PoolLayoutEntry* entry, Fn fn) {
  if (entry == nullptr) return;
  for (const be_i32& slot : entry->spritePackages) {
    if (slot != kPoolNoPackage) fn(slot.get());
  }
}

void RequestPackages(const PoolLayoutEntry* entry) {
  ForEachPackage(entry, [](int32_t slot) { sprites::RequestSpritePackage(slot); });
}

// An entry without packages has nothing to wait for.
bool FirstPackageLoading(const PoolLayoutEntry* entry) {
  if (entry == nullptr) return false;
  for (const be_i32& slot : entry->spritePackages) {
    // The first slot in use decides alone; packages after it may still be loading when this
    // answers false.
    if (slot != kPoolNoPackage) return sprites::IsSpritePackageUnloaded(slot) != 0u;
  }
  return false;
}

}  // namespace

ImageConstant<be_i32> gHeldPackageStage{"HeldPackageStage", be_i32{kNothingHeld}};

void LoadStageSpritePackages(int32_t load_now) {
  const int32_t stage = flow::GetStageNumber();
  ForEachPackage(StageEntry(stage, "LoadStageSpritePackages"), [load_now](int32_t slot) {
    if (load_now != 0) {
      sprites::LoadSpritePackage(slot);
    } else {
      sprites::RequestSpritePackage(slot);
    }
  });
  *gHeldPackageStage = stage;
}

uint32_t SwitchStageSpritePackages() {
  const int32_t stage = flow::GetStageNumber();
  const int32_t held = *gHeldPackageStage;
  if (held == kNothingHeld) {
    RequestPackages(StageEntry(stage, "SwitchStageSpritePackages"));
    *gHeldPackageStage = stage;
    return 1;
  }
  const PoolLayoutEntry* held_entry = StageEntry(held, "SwitchStageSpritePackages");
  // This comes before the stage comparison, so a stage change also waits for the old stage's first
  // package before anything is released. Going from held stage 2 to stage 3 gives 1 while 2 loads,
  // 1 on the switching call, 1 while 3 loads, then 0.
  if (FirstPackageLoading(held_entry)) return 1;
  if (held == stage) return 0;
  ForEachPackage(held_entry, [](int32_t slot) { sprites::ReleaseSpritePackage(slot); });
  RequestPackages(StageEntry(stage, "SwitchStageSpritePackages"));
  *gHeldPackageStage = stage;
  return 1;
}

void ReleaseStageSpritePackages() {
  const int32_t held = *gHeldPackageStage;
  // A second release in a row stops here, so the packages are let go once per hold.
  if (held == kNothingHeld) return;
  ForEachPackage(StageEntry(held, "ReleaseStageSpritePackages"),
                 [](int32_t slot) { sprites::ReleaseSpritePackage(slot); });
  *gHeldPackageStage = kNothingHeld;
}

}  // namespace korvend::object_pool
