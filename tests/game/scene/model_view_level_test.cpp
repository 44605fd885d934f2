// The view level of a model type: the projected size of its sprite
// rectangle, the strict thresholds, the fallbacks, and the minimum-size scale.

#include "game/scene/model_view_level.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/model_instance_render.h"
#include "tests/game/scene/model_draw_fixture.h"

namespace korvend::scene::test {
namespace {

constexpr int32_t kType = 5;
// Element rectangles' fourth value in the fixture.
constexpr float kRectSize = 1.0f;

class ModelViewLevelTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    saved_ = Entry();
    position_ = Guest(std::vector<uint8_t>(12));
    level_ = Guest(std::vector<uint8_t>(4));
    scale_ = Guest(std::vector<uint8_t>(4));
  }
  void TearDown() override {
    Entry() = saved_;
    ModelDrawFixture::TearDown();
  }
  static ModelInstanceTypeEntry& Entry() {
    return *GuestRecord<ModelInstanceTypeEntry>(kModelInstanceTypeTableAddress +
                                                kType * sizeof(ModelInstanceTypeEntry));
  }
  // Type kType as a one-node model with these level settings.
  void SetModel(uint32_t flags, float size_a, float size_b) {
    const uint32_t list = NodeList({{3, 1, 1}});
    Entry() = ModelInstanceTypeEntry{};
    Entry().default_model = Model(flags, {list, list, list, list}, size_a, size_b);
  }
  float Level(int32_t type, float z, float factor, int32_t* level) {
    GuestRecord<be_f32>(position_)[2] = z;
    *GuestRecord<be_i32>(level_) = 77;
    const float size = ComputeModelViewLevel(type, GuestPtr<be_f32>(position_), 0, GuestPtr<be_i32>(level_), factor);
    *level = *GuestRecord<be_i32>(level_);
    return size;
  }

  ModelInstanceTypeEntry saved_{};
  uint32_t position_ = 0;
  uint32_t level_ = 0;
  uint32_t scale_ = 0;
};

TEST_F(ModelViewLevelTest, ThresholdsAreStrict) {
  MakeView(100.0f, {0, 0, 0});
  // z = -9 puts the lowered point at -10: the size is 1 x 100 / 10 = 10.
  struct Case {
    uint32_t flags;
    float a, b;
    int32_t level;
  };
  const Case cases[] = {
      {1, 21.0f, 30.0f, 3},  // k A above the size
      {1, 20.0f, 30.0f, 2},  // k A equal: not 3
      {1, 10.0f, 30.0f, 1},  // A equal: not 2
      {1, 10.0f, 10.0f, 0},  // B equal: not 1
      {0, 99.0f, 99.0f, 0},  // no levels
  };
  for (const Case& c : cases) {
    SetModel(c.flags, c.a, c.b);
    int32_t level = -1;
    EXPECT_EQ(Level(kType, -10.0f + kRectSize, 1.0f, &level), 10.0f);
    EXPECT_EQ(level, c.level) << "A " << c.a << " B " << c.b << " flags " << c.flags;
  }
  // The factor scales the size last.
  int32_t level = -1;
  EXPECT_EQ(Level(kType, -10.0f + kRectSize, 0.5f, &level), 5.0f);
}

TEST_F(ModelViewLevelTest, TypesWithoutARectangleAnswerTheFallback) {
  MakeView(100.0f, {0, 0, 0});
  for (int32_t type : {0, 43, -1}) {
    int32_t level = -1;
    EXPECT_EQ(Level(type, -9.0f, 1.0f, &level), float{*kMirrorFactor}) << type;
    EXPECT_EQ(level, 0) << type;
  }
  Entry() = ModelInstanceTypeEntry{};  // no model: no rectangle
  int32_t level = -1;
  EXPECT_EQ(Level(kType, -9.0f, 1.0f, &level), float{*kMirrorFactor});
  EXPECT_EQ(level, 0);
  // A null level pointer is legal.
  SetModel(1, 21.0f, 30.0f);
  EXPECT_EQ(ComputeModelViewLevel(kType, GuestPtr<be_f32>(position_), 0, GuestPtr<be_i32>(), 1.0f), 10.0f);
}

TEST_F(ModelViewLevelTest, ScaleBringsSmallModelsUpToTheMinimum) {
  MakeView(100.0f, {0, 0, 0});
  // Level 2 while the size is below A (12), level 3 below k A (6).
  SetModel(1, 12.0f, 30.0f);
  const float minimum = *kModelMinimumViewSize;
  struct Case {
    const char* what;
    float z;  // of the lowered point
    float factor;
    bool written;
    float scale;
    int32_t level;
  };
  const float small_factor = minimum / 20.0f;  // size = minimum / 2
  const Case cases[] = {
      {"large", -10.0f, 1.0f, true, 1.0f, 2},
      {"exactly the minimum", -10.0f, minimum / 10.0f, true, minimum / 10.0f, 2},
      {"small", -10.0f, small_factor, true, minimum / (small_factor * 10.0f), 3},
      {"behind the view", 10.0f, 1.0f, false, 0.0f, 3},
  };
  for (const Case& c : cases) {
    GuestRecord<be_f32>(position_)[2] = c.z + kRectSize;
    *GuestRecord<be_f32>(scale_) = -7.0f;
    const int32_t level =
        ComputeModelViewScale(kType, GuestPtr<be_f32>(position_), 0, GuestPtr<be_f32>(scale_), c.factor);
    EXPECT_EQ(float{*GuestRecord<be_f32>(scale_)}, c.written ? c.scale : -7.0f) << c.what;
    EXPECT_EQ(level, c.level) << c.what;
  }
  EXPECT_EQ(ComputeModelViewScale(kType, GuestPtr<be_f32>(position_), 0, GuestPtr<be_f32>(), 1.0f), 3);
}

// Mode 5 of the renderer asks the view level at the instance's position
// (+952); level 3 is camera-facing only with flag 0x8000, else mode 2.
TEST_F(ModelViewLevelTest, RendererModeFiveFollowsTheLevel) {
  MakeView(100.0f, {0, 0, 0});
  std::array<uint32_t, 4> lists{};
  for (uint32_t m = 0; m < 4; ++m) lists[m] = NodeList({{static_cast<int32_t>(m), 0, 1}});
  ModelInstance& instance = NewInstance();
  instance.type = kType;
  instance.level = 1.0f;
  instance.model = GuestPtr<SpriteModel>(Model(1, lists));
  instance.params[2] = std::bit_cast<uint32_t>(-10.0f + kRectSize);
  struct Case {
    float a, b;
    uint32_t element;
  };
  for (const Case& c : {Case{21.0f, 30.0f, 2}, Case{10.0f, 30.0f, 1}, Case{1.0f, 1.0f, 0}}) {
    SetModel(1, c.a, c.b);
    ResetQueue();
    RenderModelInstanceByType(GuestPtrTo(&instance), kModelDrawModeByViewLevel);
    EXPECT_EQ(DrawnElements(), std::vector<uint32_t>{c.element}) << "A " << c.a;
  }
}

}  // namespace
}  // namespace korvend::scene::test
