#pragma once
// What the scene-object tests share: the title image, a fresh heap set, a
// handle word, guest copies of names and one bank holding a small model:
// root list "head", "body" (a group of "arm" and "leg"); the model runs 0..100
// and its labels sit on "head" (in 10, out 21, q_in 30, q_out 41) and on "arm"
// (in 50, out 61), so a model-wide search finds the head's, one under "body"
// the arm's.

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korvend::scene::test {

inline uint32_t GameHeapBlocksInUse() {
  const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
  return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
}

inline tools::SceneModelSpec SmallModel() {
  using tools::MakeNode;
  tools::SceneModelSpec model;
  model.end_time = 100.0f;
  model.object_value = 7.0f;
  model.width = 64;
  model.height = 32;
  tools::NodeSpec arm = MakeNode("arm");
  arm.labels = {{50.0f, "in"}, {61.0f, "out"}};
  arm.flags = 0x2;
  tools::NodeSpec body = MakeNode("body", data::kModelNodeGroup, 0);
  body.start_time = 5.0f;
  body.end_time = 81.0f;
  tools::NodeSpec head = MakeNode("head");
  head.labels = {{10.0f, "in"}, {21.0f, "out"}, {30.0f, "q_in"}, {41.0f, "q_out"}};
  model.lists = {{{arm, MakeNode("leg")}}, {{head, body}}};
  return model;
}

class SceneObjectFixture : public testing::Test {
 protected:
  static constexpr int32_t kSlot = 1;
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    std::memset(GuestRecord<uint8_t>(gSceneBankModule.address()), 0, sizeof(SceneBankModule));
    block_ = core::OperatorNew(1024);
    std::memset(GuestRecord<uint8_t>(block_), 0, 1024);  // the handle word at +0
    next_text_ = block_ + 16;
    model_id_ = banks_.Install(kSlot, {{SmallModel()}});
  }
  void TearDown() override {
    DestroySceneObject(Handle());
    core::OperatorDelete(block_);
  }

  SceneHandlePtr Handle() const { return SceneHandlePtr(block_); }
  SceneObject& Object() const { return *Handle()->get(); }
  // A guest copy of `text`.
  uint32_t Text(const std::string& text) {
    const uint32_t address = next_text_;
    next_text_ += WriteGuestString(address, text, 64) + 1;
    return address;
  }
  std::string LabelName(GuestPtr<data::AnimationLabel> label) const {
    return label ? std::string(ReadGuestString(label->name)) : std::string("(none)");
  }

  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
  uint32_t block_ = 0;
  uint32_t next_text_ = 0;
  uint32_t model_id_ = 0;
};

}  // namespace korvend::scene::test
