#pragma once
// What the model-instance draw tests share: package slot 21 holding elements
// 0..47 (ids 21 << 16 | e) on the recording device, the sprite queue reset,
// every sphere in view, identity model-view and frame view, the game's matrix
// stack built, and the queued sprites read back as (element, alpha, variant,
// position).

#include "game/flow/frame_draw_state.h"
#include "game/math/matrix_stack.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "tests/support/hand_made_view.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/function_table.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene::test {

using sprites::SpriteQueueState;
using sprites::SpriteRecord;

constexpr int32_t kModelSlot = static_cast<int32_t>(kModelSpritePackageSlot);
constexpr uint32_t kModelElementCount = 48;

// One queued sprite: its element index in slot 21, the alpha its hooks carry
// (1 for the plain draw), the sub-pass bits and where its model-view puts the
// origin.
struct DrawnSprite {
  uint32_t element;
  float alpha;
  bool translucent;
  std::array<float, 3> position;
};

// A node as the tests write it.
struct NodeSpec {
  int32_t element;
  uint32_t node_id;
  int32_t pops;
  std::array<float, 3> translation{};
  std::array<float, 3> angles{};
  uint32_t random_table = 0;
};

class ModelDrawFixture : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    ClearSlot(kModelSlot);
    tools::SpriteModelSpec spec;
    std::vector<tools::DirectoryName> directory;
    for (uint32_t i = 0; i < kModelElementCount; ++i) {
      const std::string name = "m" + std::to_string(i);
      spec.elements.push_back(tools::SpriteElementSpec{name, {0.0f, 0.0f, 1.0f, 1.0f}, {}, 1});
      directory.push_back({name, static_cast<int32_t>(ModelSpriteId(i))});
    }
    model_data_ = InstallModel(spec, kModelSlot);
    InstallDirectory(directory);
    sprites::BuildSpriteElementTable(kModelSlot, model_data_);
    Record(kModelSlot).model_done = 1;
    Record(kModelSlot).pack_done = 1;
    Record(kModelSlot).element_records =
        Guest(std::vector<uint8_t>(kModelElementCount * sizeof(sprites::SpriteElementRecord)));
    Record(kModelSlot).list_count = 2 * kModelElementCount;
    for (uint32_t i = 0; i < kModelElementCount; ++i) {
      auto& lists = *GuestRecord<sprites::SpriteElementRecord>(sprites::GetSpriteElementRecord(ModelSpriteId(i), 0));
      lists.opaque_counters[6] = 1;
      lists.translucent_counters[6] = 1;
    }
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    for (int i = 0; i < 16; ++i) (*flow::gFrameViewMatrix)[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    math::ConstructMatrixStack();
  }
  void TearDown() override {
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    ClearSlot(kModelSlot);
    SpriteSlotFixture::TearDown();
  }

  // The queued sprites in order.
  std::vector<DrawnSprite> Drawn() const {
    const SpriteQueueState& queue = *sprites::gSpriteQueueState;
    std::vector<DrawnSprite> drawn;
    for (int32_t n = 0; n < queue.records_used; ++n) {
      const SpriteRecord& r = queue.records[n];
      if (r.kind == sprites::kSpriteKindVertexBatch) continue;  // effect quads, not models
      const uint32_t element = r.kind == sprites::kSpriteKindElement
                                   ? uint32_t{r.payload.instance.element}
                                   : uint32_t{r.payload.display_list.instance.element};
      DrawnSprite d{ElementIndex(element), 1.0f, false, {r.matrices[0][3], r.matrices[0][7], r.matrices[0][11]}};
      if (r.pre_draw_hook == GuestAddressOf<&flow::ApplyFragmentParamAlpha>()) {
        d.alpha = std::bit_cast<float>(uint32_t{r.pre_draw_arg});
        d.translucent = true;
      }
      drawn.push_back(d);
    }
    return drawn;
  }
  std::vector<uint32_t> DrawnElements() const {
    std::vector<uint32_t> elements;
    for (const DrawnSprite& d : Drawn()) elements.push_back(d.element);
    return elements;
  }
  static void ResetQueue() { sprites::SpriteResetQueue(); }

  // A node list ended by -1, in guest memory.
  uint32_t NodeList(const std::vector<NodeSpec>& nodes) {
    std::vector<uint8_t> bytes((nodes.size() + 1) * sizeof(SpriteModelNode));
    auto* out = reinterpret_cast<SpriteModelNode*>(bytes.data());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const NodeSpec& n = nodes[i];
      out[i].element =
          n.element < 0 ? n.element : static_cast<int32_t>(ModelSpriteId(static_cast<uint32_t>(n.element)));
      out[i].node_id = n.node_id;
      out[i].pop_count = n.pops;
      for (int k = 0; k < 3; ++k) {
        out[i].translation[k] = n.translation[k];
        out[i].angles[k] = n.angles[k];
      }
      out[i].random_table = n.random_table;
    }
    out[nodes.size()].element = kSpriteModelNodeListEnd;
    return Guest(bytes);
  }
  // A random table: the count, then that many ids (elements first, first + 1,
  // ...).
  uint32_t RandomTable(uint32_t count, uint32_t first) {
    std::vector<uint8_t> bytes((count + 1) * 4);
    auto* words = reinterpret_cast<be_u32*>(bytes.data());
    words[0] = count;
    for (uint32_t i = 0; i < count; ++i) words[1 + i] = ModelSpriteId(first + i);
    return Guest(bytes);
  }
  uint32_t Model(uint32_t flags, const std::array<uint32_t, 4>& lists, float size_a = 0.0f, float size_b = 0.0f) {
    std::vector<uint8_t> bytes(sizeof(SpriteModel));
    auto* model = reinterpret_cast<SpriteModel*>(bytes.data());
    model->flags = flags;
    for (int m = 0; m < 4; ++m) model->lists[m] = lists[m];
    model->size_a = size_a;
    model->size_b = size_b;
    return Guest(bytes);
  }
  // A zeroed instance in guest memory.
  ModelInstance& NewInstance() {
    const uint32_t address = Guest(std::vector<uint8_t>(sizeof(ModelInstance)));
    return *GuestRecord<ModelInstance>(address);
  }
  // Makes a view with an identity world-to-eye matrix current; it culls
  // nothing.
  views::ViewRecord& MakeView(float focal_scale, const std::array<float, 3>& position) {
    views::ViewRecord& record = korvend::test::MakeCurrentView();
    for (int i = 0; i < 16; ++i) record.view_matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) record.position[i] = position[i];
    record.proj_scale = focal_scale;
    return record;
  }
  static int32_t StackDepth() { return (*math::gMatrixStack).depth; }

 private:
  uint32_t ElementIndex(uint32_t element) const {
    for (uint32_t i = 0; i < kModelElementCount; ++i) {
      if (ElementOf(model_data_, i) == element) return i;
    }
    return 0xFFFFFFFF;
  }

  uint32_t model_data_ = 0;
};

}  // namespace korvend::scene::test
