#pragma once
// Task 45 over the demo figure data: the writer's demo description and
// animation files checked, converted and stored as the loaded files, their
// animation names as the loaded name directory ("rig_walk" is 1), then
// the task created (its init makes the pose pools). The task manager and the
// heaps must be set up; Error() names what failed ("" when nothing did). On
// leaving, the figure module is cleared again (the heaps go with the caller).

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_player_records.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/tasks/game_clock.h"
#include "game/ui/game_memory.h"
#include "platform/runtime/guest_memory.h"
#include "tools/name_directory_writer.h"
#include "tools/rig_data_writer.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::test {

class DemoSpriteRigs {
 public:
  DemoSpriteRigs() {
    Clear();
    figures::SpriteRigShared& shared = figures::RigShared();
    shared.desc_file = DescFile();
    shared.anim_file = AnimFile();
    shared.name_request = NameRequest();
    tasks::gGameClock->rate = 1.0f;
    if (figures::CreateSpriteRigTask() != 1u) Fail("task 45 was not created");
    if (shared.entry_count.get() != figures::kRigPoseEntryCount) Fail("the pose pools were not made");
  }
  const std::string& Error() const { return error_; }
  ~DemoSpriteRigs() { Clear(); }
  DemoSpriteRigs(const DemoSpriteRigs&) = delete;
  DemoSpriteRigs& operator=(const DemoSpriteRigs&) = delete;

 private:
  std::string error_;
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }
  static void Clear() { std::memset(static_cast<void*>(figures::gSpriteRigModule.get()), 0, sizeof(figures::SpriteRigModule)); }
  static uint32_t InGuest(const std::vector<uint8_t>& bytes) {
    const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()), 0);
    std::memcpy(vela::GuestMemory::HostAddress(block), bytes.data(), bytes.size());
    return block;
  }
  uint32_t DescFile() {
    const std::vector<uint8_t> bytes = tools::BuildRigDescFile({tools::DemoRigDescription()});
    const uint32_t file = InGuest(bytes);
    const std::string check = figures::CheckRigDescFile(file, static_cast<uint32_t>(bytes.size()));
    if (!check.empty()) Fail("the demo description: " + check);
    figures::FixupRigDescFile(file);
    return file;
  }
  static uint32_t NameRequest() {
    std::vector<tools::DirectoryName> names;
    const std::vector<tools::RigAnimSpec> animations = tools::DemoRigAnimations();
    for (size_t i = 0; i < animations.size(); ++i) names.push_back({animations[i].name, static_cast<int32_t>(i)});
    const uint32_t directory = InGuest(tools::BuildNameDirectory(names).bytes);
    data::FixupDirectoryBlock(directory);
    const uint32_t request = InGuest(std::vector<uint8_t>(sizeof(data::LoadRequest), 0));
    data::LoadRequestAt(request).state = data::kLoadComplete;
    data::LoadRequestAt(request).data = directory;
    return request;
  }
  uint32_t AnimFile() {
    const std::vector<uint8_t> bytes = tools::BuildRigAnimFile(tools::DemoRigAnimations());
    const uint32_t file = InGuest(bytes);
    const std::string check = figures::CheckRigAnimFile(file, static_cast<uint32_t>(bytes.size()));
    if (!check.empty()) Fail("the demo animations: " + check);
    figures::SwapRigAnimFileHeader(file);
    figures::FixupRigAnimFile(file);
    return file;
  }
};

}  // namespace korvend::test
