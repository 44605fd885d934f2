#pragma once
// A model registry set up as task 14's init leaves it, without the task: the
// work area and both pools in physical memory, published, with banks loaded
// from given file bytes (checked and relocated as a stage start does). The
// registry is unpublished and its blocks freed at the end of the scope.

#include "game/math/matrix_stack.h"
#include "game/models/model_entries.h"
#include "game/models/model_package_check.h"
#include "game/models/model_package_relocation.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tools/model_package_writer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::test {

class ModelRegistryStage {
 public:
  ModelRegistryStage() {
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();  // as the initialisers build it
    work_ = Alloc(sizeof(models::ModelRegistry));
    models::ModelRegistry& registry = Registry();
    registry.entry_pool = Alloc(models::kEntryPoolBytes);
    registry.part_pool = Alloc(models::kPartPoolBytes);
    *models::gModelRegistryPointer = work_;
  }
  ModelRegistryStage(const ModelRegistryStage&) = delete;
  ModelRegistryStage& operator=(const ModelRegistryStage&) = delete;
  ~ModelRegistryStage() {
    *models::gModelRegistryPointer = 0;
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  uint32_t work() const { return work_; }
  models::ModelRegistry& Registry() const { return *GuestRecord<models::ModelRegistry>(work_); }

  // Loads the bytes as bank `bank`; its model count, or 0 when the check
  // refused them.
  uint32_t LoadBank(uint32_t bank, const std::vector<uint8_t>& bytes) {
    const uint32_t copy = Alloc(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(copy), bytes.data(), bytes.size());
    if (!models::CheckModelPackage(copy, static_cast<uint32_t>(bytes.size())).Passed()) return 0;
    return models::RelocateModelBank(GuestPtrTo(&Registry().banks[bank]).address(), copy);
  }
  uint32_t LoadBank(uint32_t bank, const std::vector<tools::StageModelSpec>& models) {
    return LoadBank(bank, tools::BuildModelPackage(models).bytes);
  }

  models::ModelHeader& Header(uint32_t bank, uint32_t index) const {
    const uint32_t table = Registry().banks[bank].data;
    return *GuestRecord<models::ModelHeader>(GuestRecord<be_u32>(table)[index]);
  }

 private:
  uint32_t Alloc(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }

  uint32_t work_ = 0;
  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::test
