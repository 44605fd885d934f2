#pragma once
// What the tests of the nodes' presentation share: a live task 7 over the
// node fixture, a hand-made current view looking down -z from the origin,
// the sound and kind-routine recorders emptied, and nodes made with their
// own descriptor and kind entry.

#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kind_routines.h"
#include "game/nodes/node_kinds.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/scene/scene_object_records.h"
#include "game/tasks/task_manager.h"
#include "tests/game/nodes/node_fixture.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/cue_requests.h"
#include "tests/support/hand_made_view.h"
#include "tools/sprite_anim_writer.h"

#include <array>
#include <cstring>

namespace korvend::nodes::test {

class PresentationTest : public NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    math::ConstructMatrixStack();
    work_ = &StartTask();
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    view.proj_scale = 100.0f;
    korvend::test::ResetCueRequests();
    ClearKindRoutineCalls();
    flow::gGameState->mask_word = 0u;
  }
  void TearDown() override {
    flow::gGameState->mask_word = 0u;
    NodeFixture::TearDown();
  }

  // Task 11's view height, which frame-relative nodes stand on: a bare
  // task 11 is made for it when there is none.
  static void SetPoolViewHeight(float height) {
    if (tasks::FindTaskWorkArea(object_pool::kPoolTaskId) == 0u) {
      const tasks::TaskPtr pool = tasks::CreateTask(object_pool::kPoolTaskId, sizeof(object_pool::PoolWorkArea), 6);
      ASSERT_TRUE(pool) << "no task 11";
      const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
      tasks::SetTaskHandlers(pool, none, none, none, none);
    }
    GuestRecord<object_pool::PoolWorkArea>(tasks::FindTaskWorkArea(object_pool::kPoolTaskId))->viewOffset[1] = height;
  }

  // An active node of `kind` with these node and descriptor flags, its own
  // descriptor, its kind's entry and a countdown start of `countdown`.
  Task7Node& Make(int32_t kind, uint32_t flags = 0, uint32_t descriptor_flags = 0, int16_t countdown = 0) {
    Task7Node& n = *AddTask7Node(*work_);
    n.flags = kNodeInUse | kNodeActive | flags;
    n.kind = kind;
    n.strength = 1;
    n.kind_entry = GetTask7TableEntry(kind);
    n.size_factor = 1.0f;
    n.display_scale = 1.0f;
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    *GuestRecord<NodeDescriptor>(d) = NodeDescriptor{};
    GuestRecord<NodeDescriptor>(d)->flags = descriptor_flags;
    GuestRecord<NodeDescriptor>(d)->countdown = countdown;
    GuestRecord<NodeDescriptor>(d)->sprite_anim = -1;
    n.descriptor = d;
    return n;
  }
  static NodeDescriptor& Descriptor(Task7Node& n) { return *GuestRecord<NodeDescriptor>(n.descriptor); }
  static void Set(be_f32* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
  }
  // The player's position and contact centre (+108).
  static void PlayerAt(float x, float y, float z) { Set(Player().position, x, y, z); }
  // A float of the player record at a byte offset.
  static void PlayerFloat(uint32_t offset, float value) {
    *reinterpret_cast<be_f32*>(reinterpret_cast<uint8_t*>(&Player()) + offset) = value;
  }

  // An active scene object of its own at alpha 0.5 (creating a marker
  // needs the scene bank's models, which these tests leave out).
  static void Give(scene::SceneObjectHandle& h) {
    const uint32_t object = core::OperatorNew(sizeof(scene::SceneObject));
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(scene::SceneObject));
    GuestRecord<scene::SceneObject>(object)->flags = 1u;
    GuestRecord<scene::SceneObject>(object)->alpha = 0.5f;
    h = scene::SceneObjectHandle(object);
  }
  static scene::SceneObject& Object(scene::SceneObjectHandle& h) { return *GuestRecord<scene::SceneObject>(h.address()); }

  // The demo sprite-animation table loaded; its block, for ReleaseDemoSpriteAnims.
  static uint32_t LoadDemoSpriteAnims() {
    const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable());
    const uint32_t block = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()) + 4, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    EXPECT_TRUE(models::CheckSpriteAnimTable(block, static_cast<uint32_t>(bytes.size())).Passed());
    models::gSpriteAnimTable->loading = 1;
    models::FixupSpriteAnimTable(models::gSpriteAnimTable.address(), block);
    return block;
  }
  static void ReleaseDemoSpriteAnims(uint32_t block) {
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    xapi::XPhysicalFree(block);
  }

  NodeManagerWork* work_ = nullptr;
};

}  // namespace korvend::nodes::test
