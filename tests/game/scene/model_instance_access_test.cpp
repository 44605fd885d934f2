// The accessors and type-table lookups of model instances, and the capture
// and slot routines of the objective-slot task and type 27.

#include "game/math/image_constants_math.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_slots.h"
#include "tests/game/scene/model_instance_fixture.h"
#include "tests/support/log_recorder.h"

#include <cmath>
#include <limits>

namespace korvend::scene::test {
namespace {

// Exercises the calls that read or change a live model instance or look up its type's data, on one
// variant-type instance made before each test and destroyed after it. The tests write points,
// parameters and node records into the fixture's scratch block as guest memory, then check return
// values and the instance's own fields. Type-table entries are patched in place, which works
// because the base fixture puts the saved table back. The instance must live inside the base
// fixture's set-up and tear-down, which prepare the heap and restore that table.
class ModelInstanceAccessTest : public ModelInstanceFixture {
 protected:
  void SetUp() override {
    ModelInstanceFixture::SetUp();
    m_ = CreateModelInstance(kVariantType, 0, 0, 0x1, 0);
    // A failed assertion here skips the test body but not TearDown, which then passes a null
    // pointer to DestroyModelInstance; the life tests show that call accepts null.
    ASSERT_TRUE(m_);
  }
  void TearDown() override {
    DestroyModelInstance(m_);
    ModelInstanceFixture::TearDown();
  }

  // A sprite model at `at` whose mode-0 list holds nodes (id 7, element 0x150001,
  // translation 1,2,3, angles 4,5,6) and (id 9, element 0x150002), then the end.
  static uint32_t WriteModel(uint32_t at) {
    SpriteModel& model = *GuestRecord<SpriteModel>(at);
    model.lists[0] = at + sizeof(SpriteModel);
    SpriteModelNode* nodes = GuestRecord<SpriteModelNode>(at + sizeof(SpriteModel));
    nodes[0].element = 0x150001;
    nodes[0].node_id = 7;
    for (int32_t i = 0; i < 3; ++i) {
      // Gives 1,2,3 and 4,5,6, so that six floats read back in a row must equal their position
      // plus one.
      nodes[0].translation[i] = static_cast<float>(i + 1);
      nodes[0].angles[i] = static_cast<float>(i + 4);
    }
    nodes[1].element = 0x150002;
    nodes[1].node_id = 9;
    nodes[2].element = kSpriteModelNodeListEnd;
    return at;
  }

  GuestPtr<ModelInstance> m_;
};

TEST_F(ModelInstanceAccessTest, NullInstanceChangesNothing) {
  const GuestPtr<ModelInstance> none{};
  SetModelInstanceFlags(none, 0x10);
  EXPECT_EQ(ClearModelInstanceFlags(none, 0x10), 0u);
  SetModelInstanceStateWord(none, 3);
  EXPECT_EQ(GetModelInstanceType(none), 0);
  EXPECT_EQ(GetModelInstanceLink(none), 0u);
  // Without an instance the result is the pivot start constant, not the 0.5 passed in.
  EXPECT_EQ(SetModelInstanceLevel(none, 0.5f), static_cast<float>(*kModelPivotStart));
  EXPECT_EQ(AddModelInstancePoints(none, GuestPtr<ModelPoint>{Scratch()}, 1), 0);
  EXPECT_EQ(GetModelInstanceSpriteRect(none, GuestPtr<be_f32>{Scratch()}), 0);
  ReleaseModelInstanceAttachments(none);
  SetModelSlotRecords(none, GuestPtr<NodeOverride>{Scratch()}, 1);
  EXPECT_EQ(GetModelPoints(none, GuestPtr<ModelPoint>{Scratch()}, 4), 0);
}

TEST_F(ModelInstanceAccessTest, FlagsStateWordAndType) {
  EXPECT_EQ(GetModelInstanceType(m_), kVariantType);
  m_->flags = 0x8001;
  SetModelInstanceFlags(m_, 0x2000);
  EXPECT_EQ(m_->flags, 0xA001u);
  // Returns the flags from before the clear: 0xA001 without 0x8000 leaves 0x2001, and bit 0x4,
  // which was not set, changes nothing.
  EXPECT_EQ(ClearModelInstanceFlags(m_, 0x8000 | 0x4), 0xA001u) << "the old flags";
  EXPECT_EQ(m_->flags, 0x2001u);
  SetModelInstanceStateWord(m_, 77);
  EXPECT_EQ(m_->state_word, 77u);
}

TEST_F(ModelInstanceAccessTest, LevelIsClampedToZeroAndOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN must come out as 0; were it stored unchanged, the comparison would fail because NaN equals
  // nothing.
  const std::pair<float, float> cases[] = {{-3.0f, 0.0f}, {2.0f, 1.0f}, {nan, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                                           {-0.0f, -0.0f}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(SetModelInstanceLevel(m_, in), out) << in;
    EXPECT_EQ(m_->level, out) << in;
  }
}

TEST_F(ModelInstanceAccessTest, PointsStopAtTwelveAndReleaseTheEntrySlots) {
  GuestPtr<ModelPoint> points{Scratch()};
  for (int32_t i = 0; i < 20; ++i) points.get()[i].xyz[0] = static_cast<float>(i);
  uint32_t object = Scratch() + 0x400;
  m_->entry_slots[2] = object;
  m_->entry_levels[2] = 3.0f;

  EXPECT_EQ(AddModelInstancePoints(m_, points, 0), 0);
  EXPECT_EQ(m_->entry_slots[2], object) << "count 0 changes nothing";
  // Of twenty points the first twelve are kept in order, and a non-zero count also empties the
  // entry slot and its level.
  EXPECT_EQ(AddModelInstancePoints(m_, points, 20), 12);
  EXPECT_EQ(m_->stored_points[11].xyz[0], 11.0f);
  EXPECT_EQ(m_->entry_slots[2], 0u);
  EXPECT_EQ(m_->entry_levels[2], 0.0f);
  // The result is the number of points stored in the instance, not the number just added, so a
  // full list still returns 12.
  EXPECT_EQ(AddModelInstancePoints(m_, points, 3), 12) << "points past twelve are dropped";
  EXPECT_EQ(m_->stored_points[0].xyz[0], 0.0f);
}

TEST_F(ModelInstanceAccessTest, TypeWordAndNodeLookup) {
  EXPECT_EQ(GetInstanceTypeWord(kVariantType), kTypeWord);
  EXPECT_EQ(GetInstanceTypeWord(43), 0u);

  const uint32_t model = WriteModel(Scratch());
  Entry(kPlainType).default_model = model;
  // Both routes lead to the same nodes: the plain type through its default model, the variant type
  // through element 1 of its table.
  GuestRecord<ModelVariantTable>(VariantTable())->models[1] = model;
  GuestPtr<be_f32> out{Scratch() + 0x400};
  struct Case {
    int32_t type;
    int32_t element;
    int32_t node;
    int32_t found;
  };
  const Case cases[] = {
      {kPlainType, 5, 7, 1},     // no variant table: the element is ignored
      {kPlainType, 0, 9, 1},     // the last node before the end
      {kPlainType, 0, 8, 0},     // no such node
      {kVariantType, 1, 7, 1},   // the table's element 1
      {kVariantType, 0, 7, 0},   // element 0 is a model without lists
      {kVariantType, 8, 7, 0},   // past the table's count
      {0, 0, 7, 0},
  };
  for (const Case& c : cases) {
    // Element 0's "model" is an address in the image; give it no lists.
    GuestRecord<ModelVariantTable>(VariantTable())->models[0] = Scratch() + 0x800;
    // Twelve bytes are three floats, so the translation goes to out[0..2] and the angles to
    // out[3..5].
    EXPECT_EQ(LookupInstanceTypeSubEntry(c.type, c.element, c.node, out, GuestPtr<be_f32>{out.address() + 12}), c.found)
        << c.type << " " << c.element << " " << c.node;
  }
  EXPECT_EQ(LookupInstanceTypeSubEntry(kPlainType, 0, 7, out, GuestPtr<be_f32>{out.address() + 12}), 1);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(out.get()[i], static_cast<float>(i + 1));
  EXPECT_EQ(LookupInstanceTypeSubEntry(kPlainType, 0, 7, GuestPtr<be_f32>{}, GuestPtr<be_f32>{}), 1)
      << "found even without outputs";
  // Node 7 keeps its id in memory, but the end marker now stands in its element word, so the
  // search must stop before comparing ids.
  GuestRecord<SpriteModelNode>(model + sizeof(SpriteModel))->element = kSpriteModelNodeListEnd;
  EXPECT_EQ(LookupInstanceTypeSubEntry(kPlainType, 0, 7, out, GuestPtr<be_f32>{}), 0) << "empty list";
}

TEST_F(ModelInstanceAccessTest, SpriteRectOfTypesWithoutRectangles) {
  // No model package is loaded in this program: every search ends empty and
  // leaves the output alone.
  GuestPtr<be_f32> out{Scratch()};
  out.get()[0] = 9.0f;
  Entry(kPlainType).default_model = WriteModel(Scratch() + 0x100);
  EXPECT_EQ(GetTypeSpriteRect(kPlainType, out), 0);
  EXPECT_EQ(GetModelInstanceSpriteRect(m_, out), 0);
  EXPECT_EQ(out.get()[0], 9.0f);
  EXPECT_EQ(GetTypeSpriteRect(0, out), 0);
  EXPECT_EQ(FindTypeEntrySpriteRect(GuestPtrTo(&Entry(kPlainType)), GuestPtr<be_f32>{}), 0);
  EXPECT_EQ(FindTypeEntrySpriteRect(GuestPtr<ModelInstanceTypeEntry>{}, out), 0);
}

TEST_F(ModelInstanceAccessTest, CaptureFollowsTheParameterBits) {
  GuestPtr<ModelUpdateParams> params{Scratch()};
  ModelUpdateParams& p = *params;
  for (int32_t i = 0; i < 16; ++i) p.matrix[i] = static_cast<float>(i);
  p.offset[2] = 7.0f;
  ModelType27Area& area = TypeArea<ModelType27Area>(*m_);
  // Starts with the second bit set and the enable bit clear, so the calls below can show a bit
  // being kept, set and cleared; 0x1 is an unrelated bit that must survive all three.
  area.capture_flags = 0x1 | kCaptureSecond;

  p.flags = kParamsCaptureSecond;  // capture off: only the two bits change
  CaptureModelMatrix(m_, params);
  EXPECT_EQ(area.capture_flags, 0x1u | kCaptureSecond);
  EXPECT_EQ(area.matrix[5], 0.0f);

  p.flags = kParamsCapture;
  CaptureModelMatrix(m_, params);
  EXPECT_EQ(area.capture_flags, 0x1u | kCaptureEnabled);
  EXPECT_EQ(area.matrix[15], 15.0f);
  EXPECT_EQ(area.vector[2], 7.0f);
  EXPECT_EQ(area.beam[0], 1.0f);
  EXPECT_EQ(area.beam[2], 1.0f);
  EXPECT_EQ(area.beam[3], static_cast<float>(*kWideStripWidth));

  p.flags = 0;
  // Changed after the capture: a copy made with the capture bit off would bring 99 into the area.
  p.matrix[15] = 99.0f;
  CaptureModelMatrix(m_, params);
  EXPECT_EQ(area.capture_flags, 0x1u);
  EXPECT_EQ(area.matrix[15], 15.0f) << "the last capture stays";
}

TEST_F(ModelInstanceAccessTest, SlotRecordsOutsideTheTableAreSkipped) {
  GuestPtr<NodeOverride> records{Scratch()};
  // Nodes 64 and 3 fit and 65 and -1 do not, so 64 is the last index. The bad ones sit in the
  // middle, which shows that a skipped record does not end the loop.
  const int32_t nodes[] = {64, 65, -1, 3};
  for (int32_t i = 0; i < 4; ++i) {
    records.get()[i].node_id = nodes[i];
    records.get()[i].flags = 0x20;
    records.get()[i].angles[2] = static_cast<float>(i);
  }
  const uint32_t slot = m_->transform_slot;
  korvend::test::LogRecorder log;
  SetModelSlotRecords(m_, records, 4);
  EXPECT_EQ(m_->overrides[64].node_id, 64);
  EXPECT_EQ(m_->overrides[64].angles[2], 0.0f);
  EXPECT_EQ(m_->overrides[3].angles[2], 3.0f);
  EXPECT_EQ(m_->transform_slot, slot) << "nothing written past the table";
  EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 2u);
  SetModelSlotRecords(m_, records, 0);
}

TEST_F(ModelInstanceAccessTest, PointsAreCopiedUpToTheCapacity) {
  // These points are a separate array from the stored_points that AddModelInstancePoints fills.
  m_->kind2_point_count = 5;
  for (int32_t j = 0; j < 5; ++j) m_->kind2_points[j].xyz[1] = static_cast<float>(j + 1);
  GuestPtr<ModelPoint> out{Scratch()};
  // The result is the smaller of the capacity and the 5 points held, and 0 for a negative
  // capacity.
  const std::pair<int32_t, int32_t> cases[] = {{3, 3}, {5, 5}, {12, 5}, {0, 0}, {-1, 0}};
  for (const auto& [capacity, copied] : cases) EXPECT_EQ(GetModelPoints(m_, out, capacity), copied) << capacity;
  EXPECT_EQ(out.get()[4].xyz[1], 5.0f);
  m_->kind2_point_count = 0;
  EXPECT_EQ(GetModelPoints(m_, out, 4), 0);
}

}  // namespace
}  // namespace korvend::scene::test
