#pragma once
// What the scene bank tests share: the title image, a fresh loader over a
// game data folder of the test's own, a cleared bank module and the bank
// files built by the scene package writer.

#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/scene/scene_bank.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace korvend::scene::test {

class SceneBankFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(GuestRecord<uint8_t>(gSceneBankModule.address()), 0, sizeof(SceneBankModule));
    ConstructSceneBankModuleGlobal();
  }

  static SceneDataBank& Bank(int32_t slot) { return gSceneBankModule->slots[slot]; }
  static uint32_t Request(int32_t slot) { return SceneBankSlotAddress(slot) + offsetof(SceneDataBank, request); }

  void WriteBank(int32_t slot, const std::vector<uint8_t>& bytes) const {
    char name[32];
    std::snprintf(name, sizeof(name), "scene/scn%02d.scb", slot);
    folder_.Write(name, bytes);
  }
  void WriteBank(int32_t slot, const tools::ScenePackageSpec& spec) const {
    WriteBank(slot, tools::BuildScenePackage(spec).bytes);
  }

  // Loader passes until the slot's request has nothing more to do.
  static void Pump(int32_t slot) { korvend::test::FreshLoader::PumpUntilIdle(Request(slot)); }

  GuestThreadContext thread_;
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
  korvend::test::LogRecorder log_;
};

}  // namespace korvend::scene::test
