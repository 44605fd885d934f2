#pragma once
// The model registry over the loaded title image, fresh heaps and an empty
// transform-slot table: a registry published with its pools (stage()), whose
// banks a test loads from writer descriptions.

#include "game/memory/heap_set.h"
#include "game/models/model_entries.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "tests/support/collision_groups.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/model_registry_stage.h"
#include "tools/model_package_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace korvend::models::test {

using tools::StageModelSpec;
using tools::StageNodeSpec;

class ModelsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    // Bindings name meshes of group 1 by their relocated code: the bank copy
    // starts on a page, so a record's word 0x4N keeps naming mesh N.
    korvend::test::ClearCollisionBlock();
    korvend::test::InstallCollisionGroup(1, korvend::test::BoxGroup(13));
    stage_ = std::make_unique<korvend::test::ModelRegistryStage>();
  }
  void TearDown() override { stage_.reset(); }

  korvend::test::ModelRegistryStage& stage() { return *stage_; }
  ModelRegistry& registry() { return stage_->Registry(); }

  // A model of one group-0 root node with `children` leaf children.
  static StageModelSpec Simple(int children = 0, float end = 10.0f) {
    StageModelSpec model;
    StageNodeSpec root;
    root.children.resize(children);
    model.groups[0] = {0.0f, end, {root}};
    return model;
  }

  static ModelEntry& Entry(uint32_t key) {
    ModelEntry* entry = LookupModelEntry(key);
    EXPECT_NE(entry, nullptr) << std::hex << key;
    return *entry;
  }
  static uint32_t AddressOf(const ModelEntry& entry) { return GuestPtrTo(&entry).address(); }
  static uint32_t Create(uint32_t key) { return CreateModel(key, GuestPtr<be_f32>(), GuestPtr<be_f32>()); }

 private:
  GuestThreadContext thread_;
  std::unique_ptr<korvend::test::ModelRegistryStage> stage_;
};

}  // namespace korvend::models::test
