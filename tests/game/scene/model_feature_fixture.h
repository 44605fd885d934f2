#pragma once
// What the feature-routine tests share on top of the model-instance fixture:
// the matrix stack, one instance, one owner record and room for a test's own lists in a game
// heap block, an empty effect-object pool with a cleared call log, a clean
// actor-kind table, and the update constants restored after each test.

#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/effects/effect_calls.h"
#include "game/effects/linked_objects.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "tests/game/scene/model_instance_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace korvend::scene::test {

using Matrix = std::array<float, 16>;

inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline void StoreMatrix(be_f32* to, const Matrix& m) {
  for (int i = 0; i < 16; ++i) to[i] = m[i];
}
inline Matrix LoadMatrix(const be_f32* from) {
  Matrix m{};
  for (int i = 0; i < 16; ++i) m[i] = from[i];
  return m;
}
inline void StoreVec3(be_f32* to, float x, float y, float z) {
  to[0] = x;
  to[1] = y;
  to[2] = z;
}

class ModelFeatureFixture : public ModelInstanceFixture {
 protected:
  void SetUp() override {
    ModelInstanceFixture::SetUp();
    math::ConstructMatrixStack();
    effect_pool_.Reset();
    for (int32_t k = 0; k < actors::kActorKindCount; ++k) actors::ActorKindTableEntry(k).kind_flags = 0u;
    effects::ClearEffectCalls();
    saved_countdown_start_ = *kEmitCountdownStart;
    saved_template_ = *kPartPointTemplate;
    area_ = core::OperatorNew(kAreaSize);
    std::memset(GuestRecord<uint8_t>(area_), 0, kAreaSize);
    StoreMatrix(Owner().matrix, kIdentity);
  }
  void TearDown() override {
    core::OperatorDelete(area_);
    *kEmitCountdownStart = saved_countdown_start_;
    *kPartPointTemplate = saved_template_;
    ModelInstanceFixture::TearDown();
  }

  GuestPtr<ModelInstance> InstancePtr() const { return GuestPtr<ModelInstance>(area_); }
  ModelInstance& Instance() const { return *InstancePtr(); }
  GuestPtr<ModelUpdateParams> OwnerPtr() const { return GuestPtr<ModelUpdateParams>(area_ + 0x1000); }
  ModelUpdateParams& Owner() const { return *OwnerPtr(); }
  // Free guest memory for a test's lists: 0x1000 bytes from here.
  uint32_t Lists() const { return area_ + 0x1200; }
  template <typename T>
  T* At(uint32_t address) const {
    return GuestRecord<T>(address);
  }

  // A sprite model at `address` whose draw-mode-0 list, right behind it,
  // holds the given nodes and the end marker.
  GuestPtr<SpriteModel> MakeModel(uint32_t address, const std::vector<SpriteModelNode>& nodes) const {
    SpriteModel& model = *At<SpriteModel>(address);
    const uint32_t list = address + sizeof(SpriteModel);
    model.lists[0] = list;
    SpriteModelNode* out = At<SpriteModelNode>(list);
    for (const SpriteModelNode& node : nodes) *out++ = node;
    out->element = kSpriteModelNodeListEnd;
    return GuestPtr<SpriteModel>(address);
  }
  static SpriteModelNode Node(uint32_t id, std::array<float, 3> t, std::array<float, 3> angles) {
    SpriteModelNode node{};
    node.element = 0x150001;
    node.node_id = id;
    StoreVec3(node.translation, t[0], t[1], t[2]);
    StoreVec3(node.angles, angles[0], angles[1], angles[2]);
    return node;
  }
  static NodeOverride Override(int32_t id, uint32_t flags, std::array<float, 3> t, std::array<float, 3> angles) {
    NodeOverride record{};
    record.node_id = id;
    record.flags = flags;
    StoreVec3(record.translation, t[0], t[1], t[2]);
    StoreVec3(record.angles, angles[0], angles[1], angles[2]);
    return record;
  }
  // The records and an end record with node id -1.
  GuestPtr<NodeOverride> MakeOverrides(uint32_t address, const std::vector<NodeOverride>& records) const {
    NodeOverride* out = At<NodeOverride>(address);
    for (const NodeOverride& record : records) *out++ = record;
    out->node_id = -1;
    out->flags = 0xFFFFFFFFu;
    return GuestPtr<NodeOverride>(address);
  }

  static std::vector<effects::EffectCall> CallsOf(effects::EffectCallKind kind) {
    std::vector<effects::EffectCall> calls;
    for (const effects::EffectCall& call : effects::GetEffectCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }
  static std::array<float, 3> VecAt(const be_f32* v) { return {v[0], v[1], v[2]}; }
  static Matrix MatrixAt(const be_f32* m) {
    Matrix out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = m[i];
    return out;
  }
  // The payload of an effect object, by its layout's record.
  template <typename Record>
  static const Record& EffectAt(uint32_t object) {
    return *GuestRecord<Record>(object);
  }
  static uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
  }

  static constexpr uint32_t kAreaSize = 0x2400;
  uint32_t area_ = 0;
  be_f32 saved_countdown_start_{};
  math::Matrix44Constant saved_template_{};
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

}  // namespace korvend::scene::test
