#pragma once
// Nodes launching into a real actor pool: the pool fixture's task 22 beside
// a live task 7, player 0 current, every node-launched actor kind without
// handlers, and nodes of a kind with an identity world matrix at a place.
// A test type (model type 4, put back afterwards) can carry a point table
// the test authors.

#include "tests/game/actors/actor_pool_fixture.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_types.h"
#include "game/stage_events/stage_event_status.h"

#include <array>
#include <vector>

namespace korvend::nodes::test {

class NodeLaunchFixture : public actors::test::ActorPoolFixture {
 protected:
  static constexpr int32_t kTestType = 4;

  void SetUp() override {
    ActorPoolFixture::SetUp();
    saved_type_ = (*scene::ModelInstanceTypeTable)[kTestType];
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    stage_events::ResetStageEventStatus();
    flow::gGameState->mask_word = 0u;
    flow::gGameState->stage_number = 0;
    nodes_ = FindNodeManagerWork();
    ASSERT_NE(nodes_, nullptr);
    nodes_->launch_warning_countdown = 100;
    for (int32_t k = 3; k <= 12; ++k) RecordingKind(k, false, false, false, false);
  }
  void TearDown() override {
    (*scene::ModelInstanceTypeTable)[kTestType] = saved_type_;
    flow::gGameState->mask_word = 0u;
    ActorPoolFixture::TearDown();
  }

  // An active scoring node of `kind` at `at` (identity rotation) with its
  // own descriptor of these flags.
  Task7Node& Node(int32_t kind, std::array<float, 3> at = {0.0f, 0.0f, -20.0f}, uint32_t descriptor_flags = 0) {
    Task7Node& n = *AddTask7Node(*nodes_);
    n.flags = kNodeInUse | kNodeActive | kNodeScoring;
    n.kind = kind;
    n.kind_entry = GetTask7TableEntry(kind);
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    *GuestRecord<NodeDescriptor>(d) = NodeDescriptor{};
    GuestRecord<NodeDescriptor>(d)->flags = descriptor_flags;
    n.descriptor = d;
    for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) n.world_matrix[4 * i + 3] = at[static_cast<size_t>(i)];
    return n;
  }
  // A node of `kind` whose model type is the test type.
  Task7Node& TestTypeNode(int32_t kind, uint32_t descriptor_flags = 0) {
    Task7Node& n = Node(kind, {0.0f, 0.0f, -20.0f}, descriptor_flags);
    const uint32_t entry = core::OperatorNew(sizeof(NodeKindEntry));
    *GuestRecord<NodeKindEntry>(entry) = *GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind));
    GuestRecord<NodeKindEntry>(entry)->model_type = kTestType;
    n.kind_entry = entry;
    return n;
  }

  // A point list of these node-local points, ended by the marker; 0 for none.
  static uint32_t PointList(const std::vector<std::array<float, 3>>& points) {
    const uint32_t list = core::OperatorNew(static_cast<uint32_t>(sizeof(scene::TypeEmitPoint) * (points.size() + 1)));
    scene::TypeEmitPoint* p = GuestRecord<scene::TypeEmitPoint>(list);
    for (size_t i = 0; i < points.size(); ++i) {
      p[i] = scene::TypeEmitPoint{static_cast<int32_t>(i), {points[i][0], points[i][1], points[i][2]}, 1.0f};
    }
    p[points.size()] = scene::TypeEmitPoint{-1, {0.0f, 0.0f, 0.0f}, 0.0f};
    return list;
  }
  // The test type's point table (type word 0: none).
  static void SetTestPoints(uint32_t path, uint32_t launches, uint32_t fixed, bool no_table = false) {
    uint32_t table = 0u;
    if (!no_table) {
      table = core::OperatorNew(sizeof(scene::TypePointTable));
      *GuestRecord<scene::TypePointTable>(table) = scene::TypePointTable{path, launches, fixed};
    }
    (*scene::ModelInstanceTypeTable)[kTestType].type_word = table;
  }

  // The pool's active actors, the newest first.
  std::vector<uint32_t> Actors() const {
    std::vector<uint32_t> out;
    for (uint32_t a = Header().active_head; a != 0u; a = actors::NodeAt(a).next) out.push_back(a);
    return out;
  }
  // The newest actor's spawn record (the pool keeps a copy).
  const actors::ActorSpawnRecord& Newest() const { return actors::NodeAt(Header().active_head).spawn; }

  NodeManagerWork* nodes_ = nullptr;
  scene::ModelInstanceTypeEntry saved_type_{};
};

}  // namespace korvend::nodes::test
