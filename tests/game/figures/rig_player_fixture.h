#pragma once
// What the animation player tests share: the demo description and animation
// files (as the writer makes them) checked, converted and stored as the
// loaded files, the pools allocated, a game clock rate of 1 and guest words
// for command lists.

#include "pose_fixture.h"

#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/tasks/game_clock.h"
#include "tools/rig_data_writer.h"

#include <cstring>
#include <vector>

namespace korvend::figures::test {

class RigPlayerFixture : public PoseFixture {
 protected:
  void SetUp() override {
    PoseFixture::SetUp();
    std::memset(static_cast<void*>(&RigShared()), 0, sizeof(SpriteRigShared));
    RigShared().desc_file = DescFile({tools::DemoRigDescription()});
    RigShared().anim_file = AnimFile(tools::DemoRigAnimations());
    tasks::gGameClock->rate = 1.0f;
    AllocRigPosePools(kRigPoseEntryCount);
    ASSERT_EQ(RigShared().entry_count, kRigPoseEntryCount);
  }
  void TearDown() override {
    FreeRigPosePools();
    std::memset(static_cast<void*>(&RigShared()), 0, sizeof(SpriteRigShared));
    PoseFixture::TearDown();
  }
  // A converted file of the writer's, as its completion callback leaves it.
  uint32_t DescFile(const std::vector<tools::RigDescSpec>& descriptions) {
    const std::vector<uint8_t> bytes = tools::BuildRigDescFile(descriptions);
    const uint32_t file = Bytes(bytes);
    EXPECT_EQ(CheckRigDescFile(file, static_cast<uint32_t>(bytes.size())), "");
    FixupRigDescFile(file);
    return file;
  }
  uint32_t AnimFile(const std::vector<tools::RigAnimSpec>& animations) {
    const std::vector<uint8_t> bytes = tools::BuildRigAnimFile(animations);
    const uint32_t file = Bytes(bytes);
    EXPECT_EQ(CheckRigAnimFile(file, static_cast<uint32_t>(bytes.size())), "");
    SwapRigAnimFileHeader(file);
    FixupRigAnimFile(file);
    return file;
  }
  // 32-bit words in guest memory (a command or event list).
  uint32_t Words32(const std::vector<uint32_t>& words) {
    const uint32_t at = Place(static_cast<uint32_t>(words.size() * 4));
    for (size_t i = 0; i < words.size(); ++i) GuestRecord<be_u32>(at)[i] = words[i];
    return at;
  }
  // Player A of a new entry.
  RigAnimPlayer& NewPlayer() {
    const int32_t entry = AllocRigPoseEntry();
    EXPECT_GE(entry, 0);
    return RigAnimPlayerAt(RigPoseEntryAt(entry).player_a);
  }
};

// The demo animations' numbers.
inline constexpr uint32_t kIdle = 0, kWalk = 1, kWave = 2;

}  // namespace korvend::figures::test
