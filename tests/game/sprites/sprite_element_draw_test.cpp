// Drawing and compiling a loaded element: the material classes a sub-pass
// mask draws, the frame counters the walk adds to, and the display lists
// compiled one pair per call with their counters and flag word.

#include "game/sprites/sprite_element_draw.h"

#include "game/render/gl/gl_display_lists.h"
#include "game/render/shader_options.h"
#include "game/sprites/sprite_element_lists.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_queue_records.h"
#include "tests/game/sprites/sprite_package_fixture.h"

#include <string>

namespace korvend::sprites::test {
namespace {

using render::ShaderOptionCall;
using render::ShaderOptionCallKind;

constexpr uint32_t kElement = 0x50000;

// The demo elements: one part of four vertices, one group of six indices
// with material 0.
class SpriteElementDrawTest : public SpritePackageFixture {
 protected:
  void SetUp() override {
    SpritePackageFixture::SetUp();
    ListDemoElements(5);
    WritePackage(5);
    ASSERT_EQ(LoadSpritePackage(5), 1u);
    render::ClearShaderOptionCalls();
  }

  uint32_t NewInstance(uint32_t id) {
    uint32_t address = Guest(std::vector<uint8_t>(sizeof(SpriteElementInstance), 0));
    FillSpriteElementInstance(*GuestRecord<SpriteElementInstance>(address), id, FindSpriteElement(id));
    return address;
  }
  static SpriteMaterial& FirstMaterial(uint32_t id) {
    return *GuestRecord<SpriteMaterial>(Element(FindSpriteElement(id)).materials);
  }
  static SpriteElementRecord& Lists(uint32_t id) {
    return *GuestRecord<SpriteElementRecord>(GetSpriteElementRecord(id, 0));
  }
  static uint32_t Stat(uint32_t k) { return gSpriteQueueState->current_stats.counters[k]; }
  static void ZeroStats() { gSpriteQueueState->current_stats = SpriteDrawStats{}; }
  static uint32_t GroupsDrawn() { return gSpritePackageHeader->model_draw_counters[kModelDrawGroups]; }
};

struct ClassCase {
  uint32_t material_flags;
  uint32_t mask;
  bool drawn;
};

TEST_F(SpriteElementDrawTest, TheMaskPicksGroupsByMaterialClass) {
  const ClassCase cases[] = {
      {0x1, 0x1, false}, {0x1, 0x2, true},  {0x2, 0x2, true},  {0x5, 0x1, true},
      {0x5, 0x4, true},  {0x5, 0x8, true},  {0x5, 0x2, false}, {0x0, 0x10, false},
  };
  uint32_t instance = NewInstance(kElement);
  for (const ClassCase& each : cases) {
    SCOPED_TRACE("flags " + std::to_string(each.material_flags) + ", mask " + std::to_string(each.mask));
    FirstMaterial(kElement).flags = each.material_flags;
    ResetModelDrawCounters();
    DrawElementGroups(kElementGroupsDraw, each.mask, instance, 1);
    EXPECT_EQ(GroupsDrawn(), each.drawn ? 1u : 0u);
  }
}

TEST_F(SpriteElementDrawTest, OnlyOpaqueMasksCountPartsMaterialsAndVertices) {
  uint32_t instance = NewInstance(kElement);
  ZeroStats();
  DrawElementGroups(kElementGroupsDraw, 0x2, instance, 1);
  EXPECT_EQ(Stat(1) + Stat(2) + Stat(3), 0u);
  DrawElementGroups(kElementGroupsDraw, 0x1, instance, 1);
  EXPECT_EQ(Stat(1), 1u);
  EXPECT_EQ(Stat(2), 1u);
  EXPECT_EQ(Stat(3), 4u);
}

TEST_F(SpriteElementDrawTest, FlaggedAndCompileModesDrawOnlyWhatTheyMay) {
  uint32_t instance = NewInstance(kElement);
  SpriteGroup& group = *GuestRecord<SpriteGroup>(Part(Element(FindSpriteElement(kElement)).parts).groups);
  ResetModelDrawCounters();
  DrawElementGroups(kElementGroupsFlagged, 0x1, instance, 1);
  EXPECT_EQ(GroupsDrawn(), 0u) << "the group is not flagged 2";
  group.flags = 2u;
  DrawElementGroups(kElementGroupsFlagged, 0x1, instance, 1);
  EXPECT_EQ(GroupsDrawn(), 1u);

  // Outside a compile mode 3 only counts the group in counter [6].
  ZeroStats();
  ResetModelDrawCounters();
  DrawElementGroups(kElementGroupsCompile, 0x1, instance, 1);
  EXPECT_EQ(GroupsDrawn(), 0u);
  EXPECT_EQ(Stat(6), 1u);
}

TEST_F(SpriteElementDrawTest, DrawingAnElementNowUsesEveryClassAndIgnoresUnknownIds) {
  ResetModelDrawCounters();
  DrawSpriteElementNow(0xFFFFFFFFu);
  DrawSpriteElementNow(0x50009);
  EXPECT_EQ(GroupsDrawn(), 0u);
  DrawSpriteElementNow(kElement + 1);
  EXPECT_EQ(GroupsDrawn(), 1u);
  EXPECT_EQ(gSpritePackageHeader->model_draw_counters[kModelDrawIndices], 6u);
}

TEST_F(SpriteElementDrawTest, LoadingCompilesTheFirstListsWithTheirCounters) {
  const SpriteElementRecord& record = Lists(kElement);
  EXPECT_EQ(render::glIsList(record.opaque_lists[0]), 1u);
  // Parts, materials, vertices, groups, indices, triangles.
  const uint32_t opaque[] = {0, 1, 1, 4, 1, 6, 2};
  for (uint32_t k = 0; k < 7; ++k) {
    EXPECT_EQ(record.opaque_counters[k], opaque[k]) << "counter " << k;
    EXPECT_EQ(record.translucent_counters[k], 0u) << "counter " << k << ": no translucent group";
  }
}

TEST_F(SpriteElementDrawTest, ThreeListsCompileOnePairPerCallAndCountOnlyTheFirst) {
  SpriteElementRecord& record = Lists(kElement);
  record.list_count = 3;
  record.lists_compiled = 0;
  record.opaque_counters[3] = 99u;
  record.translucent_counters[0] = 99u;
  EXPECT_EQ(RegisterSpriteElement(kElement, 0), 1u);
  EXPECT_EQ(record.opaque_counters[3], 4u) << "the first compile counts the vertices";
  EXPECT_EQ(record.translucent_counters[0], 0u);
  record.opaque_counters[3] = 99u;
  record.translucent_counters[0] = 99u;
  EXPECT_EQ(RegisterSpriteElement(kElement, 0), 1u);
  EXPECT_EQ(RegisterSpriteElement(kElement, 0), 0u);
  EXPECT_EQ(RegisterSpriteElement(kElement, 0), 0u);
  EXPECT_EQ(record.lists_compiled, 3);
  EXPECT_EQ(record.opaque_counters[3], 99u) << "only the first compile counts";
  EXPECT_EQ(record.translucent_counters[0], 99u);

  // More lists than the record holds compile its eight.
  record.list_count = 40;
  record.lists_compiled = 7;
  EXPECT_EQ(RegisterSpriteElement(kElement, 0), 0u);
  EXPECT_EQ(record.lists_compiled, 8);
}

TEST_F(SpriteElementDrawTest, TheFlagWordAndShaderOptionsOfACompile) {
  SpriteElementRecord& record = Lists(kElement);
  record.lists_compiled = 0;
  gSpriteQueueState->params.model_step_flag = 1;
  EXPECT_EQ(RegisterSpriteElement(kElement, kSpriteElementProgramRecord | kSpriteElementLockedOption13 | 0x1), 0u);
  gSpriteQueueState->params.model_step_flag = 0;
  EXPECT_EQ(record.flags, kSpriteElementProgramRecord | kSpriteElementShaderOption5 | kSpriteElementLockedOption13);
  const auto& calls = render::GetShaderOptionCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], (ShaderOptionCall{ShaderOptionCallKind::kSet, 5, 1}));
  EXPECT_EQ(calls[1], (ShaderOptionCall{ShaderOptionCallKind::kLock, 13, 2}));
  EXPECT_EQ(calls[calls.size() - 2], (ShaderOptionCall{ShaderOptionCallKind::kSet, 5, 0}));
  EXPECT_EQ(calls.back(), (ShaderOptionCall{ShaderOptionCallKind::kUnlock, 13, 0}));

  record.lists_compiled = 0;
  render::ClearShaderOptionCalls();
  RegisterSpriteElement(kElement, 0);
  EXPECT_EQ(record.flags, 0u);
  EXPECT_EQ(render::GetShaderOptionCalls().front(), (ShaderOptionCall{ShaderOptionCallKind::kSet, 5, 0}));
}

TEST_F(SpriteElementDrawTest, UnknownElementsCompileNothing) {
  EXPECT_EQ(RegisterSpriteElement(0xFFFFFFFFu, 0), 0u);
  EXPECT_EQ(RegisterSpriteElement(0x50009, 0), 0u);
  EXPECT_EQ(RegisterSpriteElement(0x60000, 0), 0u);
  EXPECT_TRUE(render::GetShaderOptionCalls().empty());
}

}  // namespace
}  // namespace korvend::sprites::test
