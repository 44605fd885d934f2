#pragma once
// What the pose-step tests share: the title image, one zeroed guest block
// holding an instance, its type entry and motion record, an owner record,
// a parts record with one mount, and room for an owner override list; and the
// frame timer's step factor, restored after each test.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::scene::test {

class PoseStepFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    saved_step_factor_ = tasks::gFrameTimer->step_factor;
    SetFrames(1.0f);
    block_ = core::OperatorNew(kBlockSize);
    std::memset(GuestRecord<uint8_t>(block_), 0, kBlockSize);
    Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>{block_ + kEntryAt};
    Entry().params = block_ + kParamsAt;
    TypeParams& r = Params();
    r.low_load_limit = 0.2f;
    r.high_load_limit = 0.8f;
    r.response_gain = 1.0f;
    r.low_speed = 0.5f;
    r.high_speed = 2.0f;
    r.full_drive_speed = 4.0f;
    r.idle_speed = 1.5f;
  }
  void TearDown() override {
    core::OperatorDelete(block_);
    tasks::gFrameTimer->step_factor = saved_step_factor_;
  }

  // The frame count of one unit of time is the factor truncated.
  static void SetFrames(float factor) { tasks::gFrameTimer->step_factor = factor; }

  GuestPtr<ModelInstance> InstancePtr() const { return GuestPtr<ModelInstance>{block_}; }
  GuestPtr<ModelUpdateParams> OwnerPtr() const { return GuestPtr<ModelUpdateParams>{block_ + kOwnerAt}; }
  ModelInstance& Instance() const { return *InstancePtr(); }
  ModelUpdateParams& Owner() const { return *OwnerPtr(); }
  ModelInstanceTypeEntry& Entry() const { return *GuestRecord<ModelInstanceTypeEntry>(block_ + kEntryAt); }
  TypeParams& Params() const { return *GuestRecord<TypeParams>(block_ + kParamsAt); }
  float Pose(int32_t offset) const { return Instance().pose[(offset - 20) / 4]; }
  void SetPose(int32_t offset, float value) const { Instance().pose[(offset - 20) / 4] = value; }

  // A parts record whose first mount has `axes`; no mount array for `axes` < 0.
  void SetMount(int32_t axes) const {
    Instance().parts = GuestPtr<ModelInstanceParts>{block_ + kPartsAt};
    Instance().parts->mounts = axes < 0 ? 0u : block_ + kMountAt;
    *GuestRecord<be_u32>(block_ + kMountAt) = static_cast<uint32_t>(axes < 0 ? 0 : axes);
  }
  NodeOverride* OwnerList() const {
    Owner().overrides = GuestPtr<NodeOverride>{block_ + kListAt};
    return GuestRecord<NodeOverride>(block_ + kListAt);
  }
  // Free guest memory for a test's own records.
  uint32_t Scratch() const { return block_ + kScratchAt; }

  static constexpr uint32_t kEntryAt = 3392;
  static constexpr uint32_t kParamsAt = 3416;
  static constexpr uint32_t kOwnerAt = 3480;
  static constexpr uint32_t kPartsAt = 3764;
  static constexpr uint32_t kMountAt = 3788;
  static constexpr uint32_t kScratchAt = 3808;
  static constexpr uint32_t kListAt = 4096;
  static constexpr uint32_t kListCapacity = 300;
  static constexpr uint32_t kBlockSize = kListAt + kListCapacity * 36;

  GuestThreadContext thread_;
  float saved_step_factor_ = 0.0f;
  uint32_t block_ = 0;
};

}  // namespace korvend::scene::test
