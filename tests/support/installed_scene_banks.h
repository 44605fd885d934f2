#pragma once
// Scene data banks placed straight into their slots, converted as a
// completed load leaves them, for tests of the code that uses loaded models.
// The slots are emptied and the blocks freed at the end of the scope.

#include "game/scene/scene_bank.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/xapi/physical_memory.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::test {

class InstalledSceneBanks {
 public:
  InstalledSceneBanks() = default;
  InstalledSceneBanks(const InstalledSceneBanks&) = delete;
  InstalledSceneBanks& operator=(const InstalledSceneBanks&) = delete;
  ~InstalledSceneBanks() {
    for (const auto& [slot, block] : installed_) {
      scene::SceneDataBank& bank = scene::gSceneBankModule->slots[slot];
      bank.models = 0;
      bank.count = 0;
      xapi::XPhysicalFree(block);
    }
  }

  // Answers the model id of the bank's first model. The slot's references
  // and state stay as the test left them.
  uint32_t Install(int32_t slot, const tools::ScenePackageSpec& spec) {
    const uint32_t size = static_cast<uint32_t>(tools::BuildScenePackage(spec).bytes.size());
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    const std::vector<uint8_t> bytes = tools::BuildConvertedScenePackage(spec, block);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    scene::SceneDataBank& bank = scene::gSceneBankModule->slots[slot];
    bank.models = block;
    bank.count = static_cast<int32_t>(spec.models.size());
    installed_.push_back({slot, block});
    return static_cast<uint32_t>(slot) << 16;
  }
  // Every bank of the demo data folder.
  void InstallDemoBanks() {
    int32_t slot = 0;
    for (const auto& [name, spec] : tools::DemoSceneBanks()) Install(slot++, spec);
  }

 private:
  std::vector<std::pair<int32_t, uint32_t>> installed_;
};

// The name of the object's current node; empty for an empty handle or no node.
inline std::string SelectedSceneNodeName(scene::SceneHandlePtr handle) {
  if (!*handle || !(*handle)->node) return {};
  return std::string(ReadGuestString((*handle)->node->name));
}

}  // namespace korvend::test
