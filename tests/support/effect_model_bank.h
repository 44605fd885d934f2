#pragma once
// A model registry (published while the object lives) whose bank 2 holds
// 0x2A small models, ids 0x02000000..0x02290000: a root node with two
// children, group 0 ten frames long. Enough for every model-bound effect
// object to make its models; Drop makes one id unservable.

#include "tests/support/collision_groups.h"
#include "tests/support/model_registry_stage.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace korvend::test {

class EffectModelBank {
 public:
  static constexpr uint32_t kBank = 2;
  static constexpr uint32_t kModelCount = 0x2A;

  EffectModelBank() {
    korvend::test::ClearCollisionBlock();
    tools::StageModelSpec model;
    tools::StageNodeSpec root;
    root.children.resize(2);
    model.groups[0] = {0.0f, 10.0f, {root}};
    if (stage_.LoadBank(kBank, std::vector<tools::StageModelSpec>(kModelCount, model)) != kModelCount) {
      throw std::runtime_error("EffectModelBank: bank 2 was refused");
    }
  }

  // While withheld no model can be made: the registry is unpublished.
  void Withhold(bool on) const { *models::gModelRegistryPointer = on ? 0u : stage_.work(); }
  void Drop(uint32_t id) const { GuestRecord<be_u32>(stage_.Registry().banks[kBank].data)[(id >> 16) & 0xFF] = 0; }
  uint32_t EntryCount() const { return stage_.Registry().entry_count; }
  ModelRegistryStage& stage() { return stage_; }

 private:
  ModelRegistryStage stage_;
};

}  // namespace korvend::test
