#pragma once
// What the scene-layer tests share: the view manager over a test arena, a
// fresh heap set, the game's matrix stack, task 39 made by its creator, the
// scene mode table restored after each test, blocks of guest memory for
// scene data, and the elements the tests' files are made of.

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_walk.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/ui/game_memory.h"
#include "platform/runtime/guest_memory.h"
#include "tests/game/views/views_fixture.h"
#include "tools/scene_layer_writer.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::stage::test {

inline tools::LayerChannelSpec Constant(float v) { return {{{0.0f, v, 0.0f, 0.0f}}}; }

// A camera with a 35 lens and a 24 field of view at (x, y, -100).
inline tools::LayerElementSpec CameraElement(int32_t id, float x = 0.0f, float y = 0.0f) {
  tools::LayerElementSpec e;
  e.kind = 0;
  e.camera.id = id;
  e.camera.lens = 35.0f;
  e.camera.channels = {Constant(x),    Constant(y),    Constant(-100.0f), Constant(0.0f),
                       Constant(0.0f), Constant(0.0f), Constant(0.0f),    Constant(24.0f)};
  return e;
}

inline tools::LayerElementSpec ModelElement(const std::string& name, const tools::LayerNodeSpec& root) {
  tools::LayerElementSpec e;
  e.kind = 1;
  e.name = name;
  e.root = root;
  return e;
}

class SceneLayerTest : public views::ViewsTest {
 protected:
  void SetUp() override {
    views::ViewsTest::SetUp();
    core::InitHeapSet();
    math::ConstructMatrixStack();
    std::memcpy(&saved_modes_, SceneModeTable.get(), sizeof(saved_modes_));
    ASSERT_EQ(CreateSceneLayerTask(0), 1u);
    work_ = FindSceneLayerWork();
    ASSERT_TRUE(work_);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    std::memcpy(SceneModeTable.get(), &saved_modes_, sizeof(saved_modes_));
  }

  // The bytes in a fresh block of game memory; its guest address.
  static uint32_t InGuest(const std::vector<uint8_t>& bytes) {
    const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()), 0);
    std::memcpy(vela::GuestMemory::HostAddress(block), bytes.data(), bytes.size());
    return block;
  }
  // A converted file at a fresh block, as the load leaves it.
  static uint32_t Converted(const tools::SceneLayerSpec& spec) {
    const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
    EXPECT_TRUE(CheckSceneLayerFile(bytes.data(), static_cast<uint32_t>(bytes.size())).ok);
    const uint32_t block = InGuest(bytes);
    ConvertSceneLayerFile(block);
    return block;
  }
  static SceneModeEntry& Mode(int32_t mode) { return SceneModeTable->modes[mode]; }
  // Mode `mode` plays the image-held block `data` (kind 3).
  static void SetImageMode(int32_t mode, uint32_t data, uint16_t options = 0, int32_t follow_up = 0) {
    Mode(mode) = SceneModeEntry{};
    Mode(mode).kind = 3;
    Mode(mode).options = options;
    Mode(mode).data = data;
    Mode(mode).follow_up = follow_up;
  }
  void Step(int frames = 1) {
    for (int k = 0; k < frames; ++k) StepSceneLayer(work_);
  }

  SceneModeTableData saved_modes_{};
  LayerWorkPtr work_;
};

}  // namespace korvend::stage::test
