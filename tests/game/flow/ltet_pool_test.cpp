// The light entry pool: allocation, the active and free lists, switching,
// targets, release by kind and the guard on entry indices.

#include "game/math/image_constants_math.h"
#include "tests/game/flow/ltet_pool_fixture.h"

#include <cstring>

namespace korvend::flow {
namespace {

// Some calls below go through these guest addresses and others are direct. Both ways work on the
// same pool, so their results have to fit together within one test.
constexpr uint32_t kAllocLtetEntry = 0x821DDD30;
constexpr uint32_t kGetLtetEntryValue = 0x821DDD18;

using LtetPoolTest = LtetPoolFixture;

// Compares bytes, which is stricter than comparing floats: 0 and -0 count as different. This suits
// checks that a block was copied or left untouched.
bool SameBlock(const LtetLightBlock& a, const LtetLightBlock& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// The search covers entries 48 to 254, which makes 207. Entry 255 is not handed out, since its
// number is the answer for a full pool, so callers can tell the two apart.
TEST_F(LtetPoolTest, AllocationTakesTheFirstFreeDynamicEntryUntilNoneIsLeft) {
  for (uint32_t e = 48; e <= 253; ++e) ASSERT_EQ(AllocLtetEntry(7), e);
  EXPECT_EQ(CallGuest<uint32_t>(kAllocLtetEntry, 4u), 254u);
  EXPECT_EQ(AllocLtetEntry(4), 255u) << "all 207 taken";
  EXPECT_EQ(Entry(254).flags.get(), 0x00048000u) << "kind byte and allocated bit";
  EXPECT_EQ(Entry(254).value.get(), 0u) << "a new entry stays off";
  EXPECT_EQ(Entry(255).flags.get(), 0u) << "a full pool changes nothing";
  // The kind passed has to be the 7 that the entry was allocated with; a release with another kind
  // is ignored and the pool would stay full.
  UnlinkLtetEntry(7, 100);
  EXPECT_EQ(AllocLtetEntry(5), 100u) << "a released entry is handed out again";
}

TEST_F(LtetPoolTest, SwitchingOnAppendsAtTheTailAndOffJoinsTheNeighbours) {
  SetLtetEntryActive(50, 1);
  SetLtetEntryActive(51, 1);
  SetLtetEntryActive(52, 1);
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, 50, 51, 52}));
  SetLtetEntryActive(51, 2);
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, 50, 51, 52})) << "a value change keeps the list";
  EXPECT_EQ(CallGuest<uint32_t>(kGetLtetEntryValue, 51u), 2u);
  // Kept before switching off, because that clears the entry's own link to the node.
  const GuestPtr<LtetNode> node = Entry(51).node;
  SetLtetEntryActive(51, 0);
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, 50, 52}));
  EXPECT_EQ(Pool().free_head.address(), node.address()) << "the node goes back on top of the free stack";
  EXPECT_FALSE(Entry(51).node);
  // Three different unlink cases in a row: from 0, 50, 52 the first call removes the tail, the
  // second the head and the third the only entry left.
  SetLtetEntryActive(52, 0);
  SetLtetEntryActive(0, 0);
  SetLtetEntryActive(50, 0);
  EXPECT_TRUE(ActiveEntries().empty());
  EXPECT_FALSE(Pool().active_head) << "the only entry off leaves head and tail 0";
  EXPECT_FALSE(Pool().active_tail);
  // With nothing lit, all 256 nodes are back on the free stack, so none was lost on the way.
  EXPECT_EQ(FreeNodes().size(), 256u);
}

TEST_F(LtetPoolTest, SwitchingFadesFromOrToTheBlackPattern) {
  const float k0 = math::kZero->get();
  const float k1 = math::kOne->get();
  struct Case {
    uint32_t value;
    int32_t frames;
    uint32_t fade_flag;
    bool current_black;
    bool target_black;
  };
  const Case cases[] = {
      {0, 30, kLtetFadingOut, false, true},  // fades out, stays on until the fade ends
      {1, 0, 0, false, false},               // at once; the target is the current light
      {1, 5, kLtetFadingIn, true, false},    // rises from black to the light as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " frames " << c.frames);
    // All cases use entry 60, so the pool is rebuilt each time to keep the value, flags and blocks
    // of one case out of the next.
    LtetPoolTaskInit();
    const uint32_t e = 60;
    Entry(e).current = PointLight(3.0f, 0.75f);
    // Sets both fading bits and an unrelated one. The switch has to replace the fading bits with
    // those of the new fade and leave the other bit alone.
    Entry(e).flags = kLtetFading | 0x1;
    // A fade-out needs a lit entry to start from; the two switch-on cases begin with the entry
    // off.
    if (c.value == 0) SetLtetEntryActive(e, 1);
    const LtetLightBlock light = Entry(e).current;
    SwitchLtetEntry(e, c.value, c.frames);
    EXPECT_TRUE(Entry(e).node) << "on in every case";
    EXPECT_EQ(Entry(e).flags.get(), c.fade_flag | 0x1) << "other flag bits are kept";
    EXPECT_EQ(Entry(e).fade_frames.get(), c.frames);
    // A fade-out keeps the light in the current block and blackens the target; a fade-in does the
    // reverse. The entry's light is thus still held in one of the two blocks while it fades.
    const LtetLightBlock& black = c.current_black ? Entry(e).current : Entry(e).target;
    const LtetLightBlock& kept = c.current_black ? Entry(e).target : Entry(e).current;
    if (c.current_black || c.target_black) {
      EXPECT_EQ(black.diffuse[0].get(), k0);
      EXPECT_EQ(black.diffuse[3].get(), k1);
      EXPECT_EQ(black.specular[3].get(), k0);
      EXPECT_EQ(black.position[0].get(), 3.0f) << "only colours are blacked out";
      EXPECT_TRUE(SameBlock(kept, light));
    } else {
      EXPECT_TRUE(SameBlock(Entry(e).current, light));
      EXPECT_TRUE(SameBlock(Entry(e).target, light));
    }
  }
  // The last case left the entry lit and rising. Switching off with 0 frames drops it without
  // waiting for that fade.
  SwitchLtetEntry(60, 0, 0);
  EXPECT_FALSE(Entry(60).node) << "off at once with no frames";
}

TEST_F(LtetPoolTest, TargetsAreTakenAtOnceOrLeftForTheFade) {
  GuestStackScratch scratch(sizeof(LtetLightBlock));
  LtetLightBlock& source = *scratch.as<LtetLightBlock>();
  source = PointLight(9.0f, 0.5f);
  const GuestPtr<LtetLightBlock> block(scratch.address());
  const LtetLightBlock before = Entry(70).current;

  // The address of the current block is returned even though this call writes only the target.
  EXPECT_EQ(SetLtetEntryTarget(70, block, 10).address(), GuestPtrTo(&Entry(70).current).address());
  EXPECT_TRUE(SameBlock(Entry(70).target, source));
  EXPECT_TRUE(SameBlock(Entry(70).current, before)) << "with frames only the target changes";
  EXPECT_EQ(Entry(70).fade_frames.get(), 10);

  // With 0 frames the source goes into the current block as well, and the 10 frames still pending
  // from the call above are cancelled.
  SetLtetEntryTarget(70, block, 0);
  EXPECT_TRUE(SameBlock(Entry(70).current, source));
  EXPECT_EQ(Entry(70).fade_frames.get(), 0);

  Entry(71).fade_frames = 4;
  // The frame argument is 0, so a count still at 4 shows that a null source ends the call before
  // anything is written.
  SetLtetEntryTarget(71, GuestPtr<LtetLightBlock>(), 0);
  EXPECT_EQ(Entry(71).fade_frames.get(), 4) << "no source, no change";

  GuestStackScratch out(sizeof(LtetLightBlock));
  GetLtetEntryPayload(70, GuestPtr<LtetLightBlock>(out.address()));
  EXPECT_TRUE(SameBlock(*out.as<LtetLightBlock>(), source));
}

// A release needs both a matching kind and an index in the dynamic range. Each condition is tested
// with the other one met.
TEST_F(LtetPoolTest, ReleaseTakesOnlyDynamicEntriesOfTheKind) {
  const uint32_t frame_light = AllocLtetEntry(0);
  const uint32_t record_light = AllocLtetEntry(3);
  const uint32_t node_light = AllocLtetEntry(5);
  for (uint32_t e : {frame_light, record_light, node_light}) SwitchLtetEntry(e, 1, 4);
  // With the allocated bit set and the kind bits zero, this entry differs from a real frame light
  // only by its index.
  Entry(0).flags = kLtetAllocated;  // a static entry that looks like kind 0

  UnlinkLtetEntry(4, node_light);
  EXPECT_EQ(Entry(node_light).value.get(), 1u) << "another kind is ignored";
  ReleaseFrameLtetEntries();
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, record_light, node_light}));
  EXPECT_EQ(Entry(frame_light).flags.get(), 0u);
  EXPECT_EQ(Entry(frame_light).fade_frames.get(), 0);
  // The fade-in at the start moved the light into the target, so the full colour is found there.
  // Release clears flags and frames without touching it.
  EXPECT_EQ(Entry(frame_light).target.diffuse[0].get(), 1.0f) << "the blocks are left as they are";
  EXPECT_EQ(Entry(0).value.get(), 1u) << "static entries are never released";

  // The kind 3 entry was allocated by hand and belongs to no record, so its release here shows
  // that the exit goes by kind.
  LtetTaskExit();
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, node_light}));
  UnlinkLtetEntry(5, node_light);
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0}));
  // Entry 0 is still lit and holds one node, which leaves 255 of the 256 free.
  EXPECT_EQ(FreeNodes().size(), 255u);
}

// Indices from 256 on are answered as if they meant entry 255, whose value is 0 here. Writers
// return its address too where they return one, but must leave the whole pool byte for byte as it
// was.
TEST_F(LtetPoolTest, AnIndexBeyondTheTableIsIgnoredByWritersAndReadAsNoLight) {
  Entry(255).value = 0;
  std::vector<uint8_t> before(sizeof(LtetPool));
  std::memcpy(before.data(), &Pool(), before.size());
  for (uint32_t e : {256u, 4096u}) {
    SetLtetEntryActive(e, 1);
    SwitchLtetEntry(e, 1, 3);
    // The source is a valid block, so nothing but the index can keep this call from writing.
    EXPECT_EQ(SetLtetEntryTarget(e, GuestPtrTo(&Entry(1).current), 0).address(),
              GuestPtrTo(&Entry(255).current).address());
    UnlinkLtetEntry(0, e);
    EXPECT_EQ(GetLtetEntryValue(e), 0u);
    EXPECT_EQ(GetLtetEntryPayload(e, GuestPtr<LtetLightBlock>()).address(),
              GuestPtrTo(&Entry(255).current).address());
  }
  EXPECT_EQ(std::memcmp(before.data(), &Pool(), before.size()), 0) << "nothing was written";
}

// The sevens sit in the last record, the last point and the last entry, so a fill that stops one
// element early is caught. The colour and the score share the record with a filled position and
// must keep their 7.
TEST_F(LtetPoolTest, FloatDefaultsFillOnlyDirectionsAndPositions) {
  LtetRecord& last_record = gLtetRecords->records[kLtetRecordCapacity - 1];
  Entry(5).target.position[2] = 7.0f;
  Entry(255).current.direction[0] = 7.0f;
  gLtetPointArea->positions[13][2] = 7.0f;
  last_record.block.position[2] = 7.0f;
  last_record.block.diffuse[0] = 7.0f;
  last_record.score = 7.0f;
  FillLtetEntryVectors();
  FillLtetPointPositions();
  FillLtetRecordVectors();
  const float value = math::kZero->get();
  EXPECT_EQ(Entry(5).target.position[2].get(), value);
  EXPECT_EQ(Entry(255).current.direction[0].get(), value);
  EXPECT_EQ(gLtetPointArea->positions[13][2].get(), value);
  EXPECT_EQ(last_record.block.position[2].get(), value);
  EXPECT_EQ(last_record.block.diffuse[0].get(), 7.0f);
  EXPECT_EQ(last_record.score.get(), 7.0f);
}

}  // namespace
}  // namespace korvend::flow
