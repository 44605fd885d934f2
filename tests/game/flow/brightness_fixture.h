#pragma once
// The scene brightness over a fresh task manager and GL device: a zeroed
// parameter set body (every level off, fixed gain 0), no player record, a
// view of known focal scale made current and default, the frame's view
// matrix the identity, and a 1280 x 720 screen. Image constants a test
// changes are put back afterwards.

#include "game/flow/brightness_state.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/ltet_records.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/models/model_accessors.h"
#include "game/player/player_records.h"
#include "game/score/view_settings.h"
#include "game/views/view_table.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/model_registry_stage.h"

#include <array>
#include <cmath>
#include <set>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace korvend::flow::test {

// Eye space: a point at depth 10 projects with scale kFocalScale / 10.
inline constexpr float kFocalScale = 100.0f;
inline constexpr float kDepth = 10.0f;
inline constexpr float kScreenWidth = 1280.0f;
inline constexpr float kScreenHeight = 720.0f;

// The radius whose sphere at depth kDepth, centred on the view axis, covers
// `share` of the 1280 x 720 screen (while it stays within 720 high).
inline float RadiusForShare(float share) {
  const float area = kScreenWidth * kScreenHeight;
  return std::sqrt(share * area) / 2.0f / (kFocalScale / kDepth);
}

class BrightnessTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    saved_set_ = *object_pool::gCurrentParamSet;
    Body() = object_pool::ParamSetBody{};
    std::memset(static_cast<void*>(gBrightnessState.get()), 0, sizeof(BrightnessState));
    SetStatusFlag(false);  // an earlier test's flag stays in record 0 otherwise
    score::SetViewSize(kScreenWidth, kScreenHeight);
    models_ = std::make_unique<korvend::test::ModelRegistryStage>();
    models_->LoadBank(1, std::vector<tools::StageModelSpec>(kPlaceableModels));
    placed_ = 0;
    MakeView();
    FrameMatrix& m = *gFrameViewMatrix;
    for (size_t i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    models_.reset();
    for (auto restore = restores_.rbegin(); restore != restores_.rend(); ++restore) (*restore)();
    *object_pool::gCurrentParamSet = saved_set_;
    views::ViewTable& views = *views::gViewTable;
    views.current = GuestPtr<views::ViewRecord>();
    views.default_view = GuestPtr<views::ViewRecord>();
    views.stack_count = 0;
    GlDeviceFixture::TearDown();
  }

  static object_pool::ParamSetBody& Body() { return object_pool::gCurrentParamSet->body; }
  static BrightnessState& State() { return *gBrightnessState; }

  // Sets an image constant for this test only.
  template <typename T, typename V>
  void SetConstant(ImageConstant<T>& constant, V value) {
    const T saved = *constant;
    restores_.push_back([&constant, saved] { *constant = saved; });
    *constant = value;
  }

  // View 0 current and default, looking down -z: its second matrix gives
  // the direction (0, 0, -1).
  static void MakeView() {
    views::ViewRecord& view = korvend::test::MakeCurrentView();
    view.proj_scale = kFocalScale;
    view.centre_pixels[0] = 0.0f;
    view.centre_pixels[1] = 0.0f;
    for (size_t i = 0; i < 16; ++i) view.inverse_view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }

  static void SetLightDirection(float x, float y, float z) {
    LtetLightBlock& light = gLtetPool->entries[0].current;
    light.direction[0] = x;
    light.direction[1] = y;
    light.direction[2] = z;
  }

  static void SetStatusFlag(bool on) {
    player::PlayerRecord& record = *player::PlayerRecordAt(0);
    record.flags = on ? 0x04000000u : 0u;
    player::gPlayerModuleState->current = on ? GuestPtrTo(&record) : GuestPtr<player::PlayerRecord>();
  }

  static std::array<float, 4> FragmentVector() {
    const FrameVector& v = *gFragmentParamVector;
    return {v[0], v[1], v[2], v[3]};
  }

  // A registered model under `key` (standing for the key the registry gave
  // it): its bounding sphere at `centre` with `radius` times the matrix
  // scale, at entry time `time`, bright while `flags` has playing.
  static void PlaceModel(uint32_t key, std::array<float, 3> centre, float radius, float scale, float time,
                         uint32_t flags) {
    ASSERT_LT(placed_, kPlaceableModels);
    const uint32_t index = placed_++;
    const uint32_t created = models::CreateModel(0x01000000 | index << 16, GuestPtr<be_f32>(), GuestPtr<be_f32>());
    ASSERT_NE(created, 0u);
    models::ModelEntry& entry = *models::LookupModelEntry(created);
    entry.key = key & models::kKeyLookupMask;
    models_->Header(1, index).bound_radius = radius;
    for (size_t i = 0; i < 16; ++i) entry.root.world[i] = i % 5 == 0 ? scale : 0.0f;
    for (int axis = 0; axis < 3; ++axis) entry.root.world[4 * axis + 3] = centre[axis];
    entry.root.world[15] = 1.0f;
    entry.time = time;
    entry.root.flags = flags;
  }

  // Guest memory of the test's own.
  static uint32_t Guest(uint32_t size) {
    const uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }

 private:
  static constexpr uint32_t kPlaceableModels = 32;
  static inline std::unique_ptr<korvend::test::ModelRegistryStage> models_;
  static inline uint32_t placed_ = 0;
  object_pool::CurrentParamSetRecord saved_set_{};
  std::vector<std::function<void()>> restores_;
};

}  // namespace korvend::flow::test
