// The flag-0x400 feature's second form: the kind-0 objects in both modes,
// the stored points and the count curve, the gate on kinds 1 and 2, their
// release, and the bounds of the table and of the kind-2 point list.

#include "game/math/image_constants_math.h"
#include "game/scene/effect_entry_table.h"
#include "game/scene/image_constants_model_update.h"
#include "tests/game/scene/effect_entry_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvend::scene::test {
namespace {

using effects::EffectCallKind;
using Vec3 = std::array<float, 3>;

// A translation by (10, 0, 0): the owner's point (10, 0, 5) is (0, 0, 5) in
// its own frame, and the camera straight above it gives the local direction
// (0, 0, direction scale).
constexpr Matrix kOwner = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr uint32_t kUnset = 0xFFFFFFFFu;

class EffectEntryTableTest : public EffectEntryFixture {
 protected:
  void SetUp() override {
    EffectEntryFixture::SetUp();
    StoreMatrix(Owner().matrix, kOwner);
    StoreVec3(Owner().point, 10.0f, 0.0f, 5.0f);
    SetCamera(10.0f, 0.0f, 25.0f);
    Owner().key_index = 1;
  }
  void Update(GuestPtr<InstanceEffectEntry> entries) {
    UpdateEffectEntryTable(InstancePtr(), entries, OwnerPtr(), Keys());
  }
  void SetCameraLocal(float gate) {
    Owner().flags = kOwnerCameraLocal;
    Owner().fade = gate;
  }
  float Scale() const { return *math::kCentringFactor; }
};

TEST_F(EffectEntryTableTest, CameraLocalKindZeroIsCreatedWithTheKeyThenFedPointAndDirection) {
  SetCameraLocal(2.0f);  // at the ceiling: kinds 1 and 2 play no part
  const auto entries = MakeEntries({{0, 0, {1, 2, 3}, {}}, {kEffectEntryAtLocalPoint, 0, {1, 2, 3}, {}}});
  Update(entries);

  const auto created = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
  ASSERT_EQ(created.size(), 2u);
  const Vec3 places[] = {{1, 2, 3}, {0, 0, 5}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(created[i].args[0], 0x5678u);
    EXPECT_EQ(created[i].args[2], SlotAddress(i));
    EXPECT_EQ(created[i].position, places[i]);
    EXPECT_EQ(created[i].second, (Vec3{0, 0, Scale()}));
    EXPECT_EQ(created[i].matrix, kOwner);
    EXPECT_EQ(created[i].word, kEntryCreateWord);
  }

  effects::ClearEffectCalls();
  FillSlots({0, 1});
  Update(entries);
  const std::array<uint32_t, 6> six = {Bits(0), Bits(0), Bits(5), Bits(0), Bits(0), Bits(Scale())};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const be_u32* fed = PayloadOf(Instance().entry_slots[i]);
    EXPECT_EQ(fed[kSlottedModeWord], kEntryCameraWord);
    for (int w = 0; w < 6; ++w) EXPECT_EQ(fed[kSlottedFloats + w], six[w]) << w;
    EXPECT_EQ(SlottedMatrix(Instance().entry_slots[i]), kOwner);
  }
  EXPECT_TRUE(CallsOf(EffectCallKind::kCreateSlottedModelEffect).empty());
}

TEST_F(EffectEntryTableTest, KeyIndexOutsideTheTableCreatesNothingAndIsLogged) {
  SetCameraLocal(2.0f);
  for (int32_t index : {kModelKeyTableCount, -1}) {
    SCOPED_TRACE(index);
    Owner().key_index = index;
    korvend::test::LogRecorder log;
    Update(MakeEntries({{0, 0, {}, {}}}));
    EXPECT_TRUE(CallsOf(EffectCallKind::kCreateSlottedModelEffect).empty());
    const auto warnings = log.LinesAt(spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("index " + std::to_string(index)), std::string::npos) << warnings[0].text;
  }
}

// Three stored points are used last first, each with the gate value the
// kind-2 count gives; then the zero point and the owner's gate input.
TEST_F(EffectEntryTableTest, StoredPointsAreUsedLastFirstThenTheZeroPoint) {
  Owner().fade = 0.2f;
  const Vec3 stored[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  for (int k = 0; k < 3; ++k) StoreVec3(Instance().stored_points[k].xyz, stored[k][0], stored[k][1], stored[k][2]);
  Instance().stored_point_count = 3;
  const auto entries = MakeEntries({{0, 0, {}, {}}, {kEffectEntryAtLocalPoint, 2, {9, 9, 9}, {0, 1, 0}}});
  FillSlots({0});

  const Vec3 expected_points[] = {stored[2], stored[1], stored[0], {0, 0, 0}};
  for (int update = 0; update < 4; ++update) {
    SCOPED_TRACE(update);
    effects::ClearEffectCalls();
    Instance().entry_slots[1] = 0;
    be_u32* kept = PayloadOf(Instance().entry_slots[0]);
    for (int w = 0; w < kSlottedMatrix; ++w) kept[w] = kUnset;
    kept[kSlottedModeWord] = kUnset;
    Update(entries);
    const float curve = (float{*kEntryCountBase} - static_cast<float>(update)) * float{*kEntryCountSlope} -
                        float{*kEntryCountOffset};
    const float gate = update < 3 ? std::clamp(curve, 0.0f, 1.0f) : 0.2f;
    const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].args[0], 50u);
    EXPECT_EQ(created[0].position, expected_points[update]);
    EXPECT_EQ(created[0].second, (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(created[0].factor, (1.0f - gate) * 1.0f * Scale());
    EXPECT_EQ(Instance().kind2_point_count, update + 1);
    const ModelPoint& recorded = Instance().kind2_points[update];
    EXPECT_EQ((Vec3{recorded.xyz[0], recorded.xyz[1], recorded.xyz[2]}), expected_points[update]);
    EXPECT_EQ(kept[kSlottedModeWord], kEntryStoredPointWord);
    EXPECT_EQ(kept[kSlottedFloats], kUnset) << "no floats";
  }
  EXPECT_EQ(Instance().stored_point_count, 0);
}

struct GateCase {
  float gate;
  size_t per_kind;  // objects of each kind that pass
};

// T1 = 0.75, T2 = the direction scale, T3 = the count slope, T4 = zero; the
// ceiling lets nothing through.
TEST_F(EffectEntryTableTest, GateValueLimitsTheObjectsOfEachKind) {
  const GateCase cases[] = {{1.49f, 1}, {0.8f, 1}, {0.75f, 2}, {0.6f, 2}, {0.5f, 3}, {0.3f, 3},
                            {0.25f, 4}, {0.1f, 4}, {0.0f, 5},  {1.5f, 0}, {3.0f, 0}};
  std::vector<EntryFields> rows;
  for (int k = 0; k < 5; ++k) {
    rows.push_back({0, 1, {}, {0, 0, 2}});
    rows.push_back({0, 2, {}, {0, 0, 2}});
  }
  const auto entries = MakeEntries(rows);
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.gate);
    effects::ClearEffectCalls();
    std::fill(std::begin(Instance().entry_slots), std::end(Instance().entry_slots), be_u32{0});
    Instance().kind2_point_count = 0;
    SetCameraLocal(c.gate);
    Update(entries);
    const auto ids = CreatedIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 51u), static_cast<long>(c.per_kind));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 50u), static_cast<long>(c.per_kind));
  }
}

TEST_F(EffectEntryTableTest, GatedObjectsAreRefreshedKeptOrReleased) {
  Owner().flags = kOwnerCameraLocal | kOwnerScaleKind1;
  Owner().fade = 0.9f;  // one object per kind
  Instance().level = 0.5f;
  const auto entries = MakeEntries({{0, 1, {}, {}}, {0, 1, {}, {}}, {0, 2, {}, {}}, {0, 2, {}, {}}});
  FillSlots({0, 1, 2, 3});
  const std::array<uint32_t, 4> objects = {Instance().entry_slots[0], Instance().entry_slots[1],
                                           Instance().entry_slots[2], Instance().entry_slots[3]};
  Update(entries);
  const auto applied = CallsOf(EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(applied.size(), 2u);  // the first of each kind; the others are left as they are
  EXPECT_EQ(applied[0].args[0], objects[0]);
  EXPECT_EQ(applied[0].source[0], 0u);
  EXPECT_EQ(applied[0].source[1], 0u);
  EXPECT_FLOAT_EQ(applied[0].factor, 0.5f * float{*kEntryKind1FactorScale});
  EXPECT_EQ(applied[0].matrix, kOwner);
  EXPECT_EQ(applied[1].args[0], objects[2]);
  EXPECT_FLOAT_EQ(applied[1].factor, (1.0f - 0.9f) * 0.5f * Scale());

  // The release flag lets every object go, gated or not, while below the ceiling.
  Owner().flags = kOwnerCameraLocal | kOwnerReleaseGated;
  Owner().fade = 2.0f;
  effects::ClearLinkedObjectCalls();
  Update(entries);
  EXPECT_TRUE(effects::GetLinkedObjectCalls().empty());
  Owner().fade = 0.9f;
  Update(entries);
  const auto released = effects::GetLinkedObjectCalls();
  ASSERT_EQ(released.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(released[i], (effects::LinkedObjectCall{effects::LinkedObjectCall::Kind::kMarkUsed, objects[i], 0, 0}));
    EXPECT_EQ(Instance().entry_slots[i], 0u);
  }
}

// Twelve kind-2 entries with a thirteenth behind them and no end marker: the
// table stops at twelve, and the point list never grows past twelve.
TEST_F(EffectEntryTableTest, TableStopsAtTwelveEntriesAndPointListAtTwelvePoints) {
  SetCameraLocal(0.0f);
  const auto entries = MakeEntries(std::vector<EntryFields>(13, {0, 2, {}, {}}), false);
  Update(entries);
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateEffectObject).size(), 12u);
  EXPECT_EQ(Instance().kind2_point_count, 12);

  effects::ClearEffectCalls();
  std::fill(std::begin(Instance().entry_slots), std::end(Instance().entry_slots), be_u32{0});
  Update(entries);
  EXPECT_EQ(CallsOf(EffectCallKind::kCreateEffectObject).size(), 12u);
  EXPECT_EQ(Instance().kind2_point_count, 12);
}

TEST_F(EffectEntryTableTest, KindTwoPointIsRecordedEvenWhenTheCreationFails) {
  SetCameraLocal(0.0f);
  const effects::test::HeldEffectPool full;
  Update(MakeEntries({{kEffectEntryAtLocalPoint, 2, {}, {}}}));
  EXPECT_EQ(Instance().entry_slots[0], 0u);
  EXPECT_EQ(Instance().kind2_point_count, 1);
  EXPECT_EQ(Instance().kind2_points[0].xyz[2], 5.0f);
}

}  // namespace
}  // namespace korvend::scene::test
