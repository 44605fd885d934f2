// Choosing a parameter set: the key table's shapes, the override, the class
// bits and the stage director's lookup-then-force.

#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/object_pool/ground/pool_records.h"
#include "tests/game/object_pool/param_set_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace korvend::object_pool::test {
namespace {

constexpr int32_t kSubTable = -2;  // in a case's entry: the value is the case's sub-table

struct Entry {
  int32_t key, kind, value;  // value: a set number, or kSubTable
};
struct SubEntry {
  int32_t sub_key;
  uint32_t set;
};
struct Case {
  std::string shape;
  std::vector<Entry> entries;
  std::vector<SubEntry> sub;
  bool pool_key;  // task 11 lives with scene key 0
  int32_t id, sub_id;
  uint32_t expected_set;
};

// The helpers write to the live tables; the base TearDown gives these their initial contents
// again.
class ParamSetLookupTest : public ParamSetFixture {
 protected:
  static void Install(const Case& c) {
    ParamSetSubTables& tables = *kParamSetSubTables;
    // The play_by_stage table is borrowed as the sub-table of whichever key the case uses, since
    // the key entry names it by address.
    const uint32_t sub = GuestPtrTo(&tables.play_by_stage[0]).address();
    // Only the first pairs are overwritten. The cases end their lists with a -1 pair, so what
    // follows it is not reached.
    for (size_t i = 0; i < c.sub.size(); ++i) tables.play_by_stage[i] = {c.sub[i].sub_key, globals::ParamSetAddress(c.sub[i].set)};
    ParamSetKeyTable& table = *kParamSetKeyTable;
    for (size_t i = 0; i < kParamSetKeyTableRoom; ++i) {
      // The unused rows get key 99, which no case asks for, and set 9, which no case expects. No
      // -1 row is left over from the image, so a case without an end entry really has none.
      const Entry e = i < c.entries.size() ? c.entries[i] : Entry{99, kParamSetKindSet, 9};
      const uint32_t value = e.value == kSubTable ? sub : globals::ParamSetAddress(static_cast<uint32_t>(e.value));
      table[i] = {e.key, e.kind, value};
    }
  }
  static void MakePoolTask() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(tasks::CreateTask(kPoolTaskId, sizeof(PoolWorkArea), 0));
    // The scene key is read from this work area, and zeroing it gives the key 0 that the cases
    // count on.
    std::memset(GuestRecord<uint8_t>(tasks::FindTaskWorkArea(kPoolTaskId)), 0, sizeof(PoolWorkArea));
  }
};

TEST_F(ParamSetLookupTest, KeyTableShapes) {
  // The -1 pair means different things by kind. Kind 1 takes its set: sub-id 9 gives 6. Kind 2
  // with the pool alive ends there unmatched: sub-id 9 gives set 0, and the kind 0 row with set 7
  // behind it is not tried. Without the pool the kind 2 row is skipped and that row gives 7.
  const std::vector<Case> cases = {
      {"kind 0 by id", {{5, 0, 3}, {-1, 0, 4}}, {}, false, 5, 1, 3},
      {"kind 0 wildcard end", {{5, 0, 3}, {-1, 0, 4}}, {}, false, 6, 1, 4},
      {"kind 1 by sub-id", {{5, 1, kSubTable}}, {{2, 8}, {-1, 6}}, false, 5, 2, 8},
      {"kind 1 -1 matches", {{5, 1, kSubTable}}, {{2, 8}, {-1, 6}}, false, 5, 9, 6},
      {"kind 1 only -1", {{5, 1, kSubTable}}, {{-1, 6}}, false, 5, 77, 6},
      {"kind 2 passed without pool", {{5, 2, kSubTable}, {5, 0, 7}}, {{2, 8}, {-1, 6}}, false, 5, 2, 7},
      {"kind 2 by sub-id", {{5, 2, kSubTable}, {5, 0, 7}}, {{2, 8}, {-1, 6}}, true, 5, 2, 8},
      {"kind 2 -1 ends unmatched", {{5, 2, kSubTable}, {5, 0, 7}}, {{2, 8}, {-1, 6}}, true, 5, 9, 0},
      {"kind 2 only -1", {{5, 2, kSubTable}, {5, 0, 7}}, {{-1, 6}}, true, 5, 77, 0},
      {"other kinds passed over", {{5, 9, 3}, {5, 0, 11}}, {}, false, 5, 0, 11},
      {"no match, no end entry", {{5, 0, 3}}, {}, false, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Install(c);
    if (c.pool_key) MakePoolTask();
    EXPECT_EQ(LookupParamSetEntry(c.id, c.sub_id).address(), globals::ParamSetAddress(c.expected_set));
    GuestStackScratch key(4);
    const GuestPtr<ParamSetBody> body = LookupParamSet(c.id, c.sub_id, GuestPtr<be_i32>(key.address()));
    // The body lies 8 bytes into the set, after its leading words.
    EXPECT_EQ(body.address(), globals::ParamSetAddress(c.expected_set) + 8);
    EXPECT_EQ(key.as<be_i32>()->get(), static_cast<int32_t>(c.expected_set)) << "a set's key is its index";
    EXPECT_EQ(LookupParamSet(c.id, c.sub_id, GuestPtr<be_i32>()).address(), body.address()) << "null out word";
    // Fresh tasks for each case, so that a pool made for one does not decide the lookup of the
    // next.
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
}

TEST_F(ParamSetLookupTest, TheAuthoredTablesGiveTheStagesTheirOwnSets) {
  EXPECT_EQ(LookupParamSetEntry(kGameplayMode, 0).address(), globals::ParamSetAddress(5));
  EXPECT_EQ(LookupParamSetEntry(kGameplayMode, 26).address(), globals::ParamSetAddress(13));
  EXPECT_EQ(LookupParamSetEntry(kGameplayMode, 3).address(), globals::ParamSetAddress(0));
  EXPECT_EQ(LookupParamSetEntry(4, 23).address(), globals::ParamSetAddress(7));
  EXPECT_EQ(LookupParamSetEntry(4, 0).address(), globals::ParamSetAddress(10));
  EXPECT_EQ(LookupParamSetEntry(13, 0).address(), globals::ParamSetAddress(0)) << "other modes: set 0";
  // While task 11 lives its scene-key table decides mode 7: the same sets,
  // so a stage looks alike with and without the pool.
  MakePoolTask();
  for (const auto& [stage, set] : {std::pair{0, 5u}, {26, 13u}, {3, 0u}}) {
    EXPECT_EQ(LookupParamSetEntry(kGameplayMode, stage).address(), globals::ParamSetAddress(set)) << "pool, " << stage;
  }
  tasks::DestroyAllTasks();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  for (uint32_t k = 0; k < globals::kParamSetCount; ++k) {
    EXPECT_EQ((*kParamSetIndexTable)[k].get(), globals::ParamSetAddress(k));
  }
  // An index need not lead to the set of the same number: this one holds the address of set 12.
  EXPECT_EQ((*kParamSetIndexTable)[kLoadingScreenParamIndex].get(), globals::ParamSetAddress(12));
}

// The image data keeps the forms the lookup and the blend rely on.
TEST_F(ParamSetLookupTest, TheAuthoredTablesAndSetsKeepTheirForms) {
  const uint32_t first = globals::ParamSetAddress(0);
  const uint32_t end = globals::ParamSetAddress(globals::kParamSetCount);
  // An address counts as a set only if it lies in the table and on the start of a record, a whole
  // number of set sizes from the first.
  auto is_set = [&](uint32_t address) {
    return address >= first && address < end && (address - first) % sizeof(globals::ParamSet) == 0;
  };
  const ParamSetKeyTable& table = *kParamSetKeyTable;
  size_t end_entry = kParamSetKeyTableRoom;
  // The walk ends after the first -1 entry, since that matches any id and the lookup cannot get
  // past it.
  for (size_t i = 0; i < kParamSetKeyTableRoom && end_entry == kParamSetKeyTableRoom; ++i) {
    const ParamSetKeyEntry& e = table[i];
    if (e.kind.get() == kParamSetKindSet) {
      EXPECT_TRUE(is_set(e.value)) << "entry " << i;
    } else {
      ASSERT_TRUE(e.kind.get() == kParamSetKindSubId || e.kind.get() == kParamSetKindPoolKey) << "entry " << i;
      const uint32_t sub = e.value;
      const uint32_t tables = kParamSetSubTables.address();
      // Checked with ASSERT because the address is read through just below.
      ASSERT_TRUE(sub >= tables && sub < tables + sizeof(ParamSetSubTables)) << "entry " << i;
      const ParamSetSubEntry* pair = GuestRecord<const ParamSetSubEntry>(sub);
      size_t n = 0;
      while (n < kParamSetSubTableRoom && pair[n].sub_key.get() != kParamSetAnyKey) EXPECT_TRUE(is_set(pair[n++].set));
      // n counts the pairs before the -1 pair; if it reached the room there would be no end pair
      // to read next.
      ASSERT_LT(n, kParamSetSubTableRoom) << "sub-table of entry " << i << " ends within its room";
      // The end pair needs a real set too, because kind 1 falls back on it.
      EXPECT_TRUE(is_set(pair[n].set));
    }
    if (e.key.get() == kParamSetAnyKey) end_entry = i;
  }
  EXPECT_LT(end_entry, kParamSetKeyTableRoom) << "a -1 entry ends the key table within its room";
  for (const be_u32& address : *kParamSetIndexTable) EXPECT_TRUE(is_set(address));
  for (uint32_t k = 0; k < globals::kParamSetCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Set(k).key.get(), k);
    uint32_t n = 0;
    // Blending pairs lights by slot, so a slot may appear only once in a set's list.
    bool seen[28] = {};
    while (n < kParamSetLightCount && Set(k).body.lights[n].slot.get() != kParamSetLightEnd) {
      const uint32_t slot = Set(k).body.lights[n++].slot;
      // Has to stop the test, as the slot is used next as an index into the 28 flags.
      ASSERT_LT(slot, 28u);
      EXPECT_FALSE(seen[slot]) << "slot " << slot << " twice";
      seen[slot] = true;
    }
    // With at most 28 lights in use, one of the 29 records is left for the end.
    EXPECT_LE(n, 28u) << "an end record within the 29";
  }
}

TEST_F(ParamSetLookupTest, TheOverrideIgnoresTheArgumentsAndReportsItsIndex) {
  // The values just outside the range on both sides: below 0, and the count itself.
  for (const int32_t refused : {-1, kParamSetIndexCount}) {
    ForceParamSetIndex(refused);
    EXPECT_FALSE(GetParamSetOverride().has_value()) << refused;
  }
  ForceParamSetIndex(28);
  ForceParamSetIndex(29);  // refused: the override stays
  ASSERT_EQ(GetParamSetOverride(), 28);
  EXPECT_EQ(*gParamSetOverrideActive, 1);
  GuestStackScratch key(4);
  EXPECT_EQ(LookupParamSet(kGameplayMode, 0, GuestPtr<be_i32>(key.address())).address(),
            globals::ParamSetAddress(12) + 8);
  EXPECT_EQ(key.as<be_i32>()->get(), 28) << "the override's index, not the set's key";
  // Mode 1 and sub-id 2 play no part here. Index 28 leads to set 12, so the bits are 12 % 3 = 0.
  EXPECT_EQ(GetParamSetClassBits(1, 2), 12u % 3u);
  ForceParamSetIndex(2);
  EXPECT_EQ(GetParamSetClassBits(kGameplayMode, 0), 2u);
  ClearParamSetOverride();
  EXPECT_EQ(*gParamSetOverrideActive, 0);
  // An index of 0 is also a valid pin, so only the active word tells a cleared override from set 0
  // being forced.
  EXPECT_EQ(gParamSetOverrideIndex->get(), 0);
  EXPECT_EQ(GetParamSetClassBits(kGameplayMode, 0), 5u % 3u) << "stage 0 in play: set 5";
  // 0x7 has three bits set, of which the lower two make the expected 3.
  Set(5).class_word = 0x7;
  EXPECT_EQ(GetParamSetClassBits(kGameplayMode, 0), 3u) << "the low two bits only";
}

TEST_F(ParamSetLookupTest, TheDirectorsLookupThenForceSelectsTheStagesSet) {
  GuestStackScratch key(4);
  LookupParamSet(kGameplayMode, 26, GuestPtr<be_i32>(key.address()));
  // The key from the lookup, 13 for stage 26, serves directly as the index to force; this works
  // because a set's key equals its index.
  ForceParamSetIndex(key.as<be_i32>()->get());
  // Stage 0 would select set 5 by itself, so 13 in the checks below can only come from the pin.
  Play(0, 0);
  ResetParamSetBlend();  // the reset clears the override: force again
  ForceParamSetIndex(key.as<be_i32>()->get());
  // The reset left key 5 in the record, so this update sees another key and copies the pinned set
  // whole.
  UpdateParamSetBlend(0);
  EXPECT_EQ(gCurrentParamSet->key.get(), 13u);
  EXPECT_TRUE(SameBody(Working(), Set(13).body)) << "the pinned set, whatever the stage";
}

}  // namespace
}  // namespace korvend::object_pool::test
