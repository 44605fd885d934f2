/*
 * Loads, polls and releases one stage's sprite packages through a single shared entry. Loading
 * copies the stage's slots from the constant table into that entry and requests each one that is
 * not -1. Polling and release work from the copy, so they still name the right packages after the
 * stage number has changed. A load overwrites the entry, so release comes before the next load.
 */
#include "game/play/stage_sprite_packages.h"

#include "game/flow/game_state.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "platform/runtime/logging.h"

namespace korvend::play {

namespace {

constexpr int32_t kNoPackage = -1;

// The demo data's stage 0 has the packages its sprite folder holds; every
// other stage has none.
constexpr std::array<std::array<be_i32, kStageSpritePackageCount>, kStageSpritePackageStages> DemoStagePackages() {
  std::array<std::array<be_i32, kStageSpritePackageCount>, kStageSpritePackageStages> stages{};
  // A zeroed slot would read as package 0, so all slots become -1 before stage 0 gets its three.
  for (auto& slots : stages) slots.fill(be_i32{kNoPackage});
  stages[0] = {be_i32{20}, be_i32{21}, be_i32{22}};
  return stages;
}

}  // namespace

ImageConstant<std::array<std::array<be_i32, kStageSpritePackageCount>, kStageSpritePackageStages>>
    kStageSpritePackageSlots{"kStageSpritePackageSlots", DemoStagePackages()};
GuestGlobal<StageSpritePackageEntry> gStageSpritePackages{"StageSpritePackages"};

namespace {
bool HoldsEntry() { return gStageSpritePackages->held != 0u; }
}  // namespace

void LoadStageSpritePackages(int32_t) {
  const int32_t stage = flow::GetStageNumber();
  if (stage < 0 || stage >= kStageSpritePackageStages) {
    VELA_LOG("play", spdlog::level::warn, "LoadStageSpritePackages: stage {} is not one of the stages 0..{}", stage,
             kStageSpritePackageStages - 1);
    // Returning here leaves the previous entry, held or not, as it was.
    return;
  }
  StageSpritePackageEntry& entry = *gStageSpritePackages;
  entry.held = 1;
  entry.stage = stage;
  entry.slots = (*kStageSpritePackageSlots)[static_cast<size_t>(stage)];
  for (const be_i32& slot : entry.slots) {
    if (slot != kNoPackage) sprites::RequestSpritePackage(slot);
  }
}

uint32_t SwitchStageSpritePackages() {
  if (!HoldsEntry()) return 0;
  for (const be_i32& slot : gStageSpritePackages->slots) {
    if (slot != kNoPackage && sprites::IsSpritePackageLoading(slot) != 0u) return 1;
  }
  return 0;
}

void ReleaseStageSpritePackages() {
  if (!HoldsEntry()) return;
  for (const be_i32& slot : gStageSpritePackages->slots) {
    if (slot != kNoPackage) sprites::ReleaseSpritePackage(slot);
  }
  // With held at 0, a second release returns early and does not drop the references twice.
  gStageSpritePackages->held = 0;
}

}  // namespace korvend::play
