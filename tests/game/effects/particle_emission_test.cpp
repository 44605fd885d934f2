// Emission from a placed effect object, and its update and draw handlers.

#include "game/effects/effect_instances.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/particle_emission.h"
#include "game/effects/record_updates.h"
#include "game/tasks/game_clock.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Checks what an emission does to a placed effect object and its instance record, and how the run
// and draw handlers then treat that record. The tests make an object, emit once so that it gets a
// record, and then read that record or change it before calling the function under test again. The
// definition words, the routine table and the object pool are shared, so tests that loop over
// cases reset the pool between them. The handler tests further down also install a function table
// that holds their own callbacks.
class ParticleEmissionTest : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    saved_routines_ = *kEffectRoutineTable;
    SetFloat(kParticleLife, 10.0f);
    SetWord(kFrameCount, 1);
    // Both spreads are non-zero, so the zero-direction test shows that the missing direction, not
    // a missing spread, is what saves the random draws.
    SetFloat(kSpreadPitch, 0.5f);
    SetFloat(kSpreadYaw, 0.5f);
  }
  void TearDown() override {
    *kEffectRoutineTable = saved_routines_;
    InstanceRecordFixture::TearDown();
  }
  // A layout-7 object of the pool with default placement.
  uint32_t MakeObject() {
    const uint32_t object = AllocDefaultEffectObject();
    EXPECT_NE(object, 0u);
    PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
    o.definition = 0u;
    // With -1 here the object has no kind entry, and with -1 below it has no record; the first
    // emission has to claim one.
    o.kind_entry = -1;
    o.record_index = -1;
    o.scale = 1.0f;
    o.pair[0] = 1u;
    o.pair[1] = 1u;
    return object;
  }
  static PlacedEffectObject& O(uint32_t object) { return *GuestRecord<PlacedEffectObject>(object); }
  // Valid after the first emission, since record_index is -1 until then.
  static InstanceRecord& RecordOf(uint32_t object) { return Record(O(object).record_index); }

  TestEffectPool pool_;
  EffectRoutineTableRecords saved_routines_{};
};

// The first call creates the record, so the clock can be set by hand afterwards. Clocks 2.5 and
// 2.999 give 0 and leave live_count alone; 3.0 gives 1 and adds one particle.
TEST_F(ParticleEmissionTest, EmitsOnlyOnWholeTicks) {
  const uint32_t object = MakeObject();
  ASSERT_EQ(EmitObjectParticle(object), 1u);
  EXPECT_EQ(O(object).record_index, 599);
  for (float clock : {2.5f, 2.999f, 3.0f}) {
    RecordOf(object).clock = clock;
    const int32_t before = RecordOf(object).live_count;
    const uint32_t result = EmitObjectParticle(object);
    EXPECT_EQ(result, clock == 3.0f ? 1u : 0u) << clock;
    EXPECT_EQ(RecordOf(object).live_count - before, static_cast<int32_t>(result)) << clock;
  }
  // An ending record still reports 1 but gains nothing: live_count stays at 2, from the first
  // emission and the one at clock 3.0.
  RecordOf(object).ending = 1;
  EXPECT_EQ(EmitObjectParticle(object), 1u);
  EXPECT_EQ(RecordOf(object).live_count, 2);
}

// The same seed is replayed: if the emission takes exactly one number, the next rand() is the
// second of the sequence. A spread draw would shift it.
TEST_F(ParticleEmissionTest, AZeroDirectionDrawsNoRandomNumber) {
  crt::srand(11);
  crt::rand();  // the init routine's rotation draw
  const int32_t expected = crt::rand();
  crt::srand(11);
  const uint32_t object = MakeObject();
  EmitObjectParticle(object);
  EXPECT_EQ(crt::rand(), expected);
  const Particle& p = ParticleOf(NodeAt(RecordOf(object).write_node).prev);
  EXPECT_EQ(p.velocity[0], 0.0f);
  EXPECT_EQ(p.velocity[2], 0.0f);
}

// The spread turns the direction but must keep its length: (3, 0, 4) has length 5. The tolerance
// covers rounding on the way.
TEST_F(ParticleEmissionTest, ADirectionKeepsItsSpeed) {
  const uint32_t object = MakeObject();
  O(object).direction[0] = 3.0f;
  O(object).direction[2] = 4.0f;
  EmitObjectParticle(object);
  const Particle& p = ParticleOf(NodeAt(RecordOf(object).write_node).prev);
  const float speed = std::sqrt(p.velocity[0] * p.velocity[0] + p.velocity[1] * p.velocity[1] +
                                p.velocity[2] * p.velocity[2]);
  EXPECT_NEAR(speed, 5.0f, 1e-4f);
}

TEST_F(ParticleEmissionTest, ADirectionTooShortForAnglesStartsFromZeroAngles) {
  // Without spread the result depends on the starting angles alone, so the tiny x direction must
  // come out along negative z.
  SetFloat(kSpreadPitch, 0.0f);
  SetFloat(kSpreadYaw, 0.0f);
  const uint32_t object = MakeObject();
  O(object).direction[0] = 1e-7f;
  EmitObjectParticle(object);
  const Particle& p = ParticleOf(NodeAt(RecordOf(object).write_node).prev);
  EXPECT_NEAR(p.velocity[0], 0.0f, 1e-12f);
  EXPECT_NEAR(p.velocity[2], -1e-7f, 1e-12f);  // straight ahead at the direction's speed
}

TEST_F(ParticleEmissionTest, KindEntryFrameUnlessFlagTwo) {
  // Index 3 holds the x translation, so position 1 becomes 1 + 10 = 11 when the entry's matrix is
  // applied, and stays 1 with kDescriptorKeepFrame.
  be_f32 shift[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int32_t k = 0; k < 16; ++k) {
    GuestRecord<EffectKindEntry>(GetEffectKindEntry(3))->derived_matrix[k] = shift[k];
  }
  for (uint32_t flags : {0u, kDescriptorKeepFrame}) {
    // Starts each case afresh. The matrix was written before the loop, and the first case relies
    // on it surviving this call.
    SetUp();
    const uint32_t object = MakeObject();
    O(object).kind_entry = 3;
    O(object).descriptor_flags = flags;
    O(object).position[0] = 1.0f;
    EmitObjectParticle(object);
    EXPECT_EQ(RecordOf(object).kind_entry, 3);
    const Particle& p = ParticleOf(NodeAt(RecordOf(object).write_node).prev);
    EXPECT_EQ(p.position[0], flags == 0u ? 11.0f : 1.0f) << flags;
    pool_.Reset();
  }
}

// The slot depends on the update routine as well as on the definition's words: 3 << 9 leads to
// slot 9 with UpdateRecordType1 and a high entry id, but to slot 4 with UpdateRecordType2 and
// entry id 0.
TEST_F(ParticleEmissionTest, TheVertexRoutineComesFromColumnAndRow) {
  struct Case {
    uint32_t update;
    uint32_t flags;
    uint32_t entry_id;
    int32_t slot;
  };
  const Case cases[] = {
      {GuestAddressOf<&UpdateRecordType1>(), 3u << 9, 0x80000000u, 9},
      {GuestAddressOf<&UpdateRecordType1>(), 2u << 9, 0u, 2},
      {GuestAddressOf<&UpdateRecordType2>(), 3u << 9, 0u, 4},
      {GuestAddressOf<&UpdateRecordType4>(), kTrail | 2u << 9, 0x80000000u, 11},
      {GuestAddressOf<&UpdateRecordType4>(), 2u << 9, 0u, 2},
  };
  // Each case's SetUp saves the table again: the authored one is put back at the end.
  const EffectRoutineTableRecords authored = saved_routines_;
  for (const Case& c : cases) {
    SetUp();
    (*kEffectRoutineTable)[0].update = c.update;
    SetWord(kFlags, c.flags);
    SetWord(kEntryId, c.entry_id);
    const uint32_t object = MakeObject();
    EmitObjectParticle(object);
    EXPECT_EQ(RecordOf(object).vertex_routine, (*kVertexRoutineTable)[c.slot]) << c.slot;
    EXPECT_EQ(RecordOf(object).update_routine, c.update);
    pool_.Reset();
  }
  // The last SetUp saved a table that still held the fourth case's update routine, and TearDown
  // writes back whatever is saved here.
  saved_routines_ = authored;
}

// Records are handed out from the top, 599 and then 598. The second emission from a must find
// record 599 again through the object instead of claiming a third.
TEST_F(ParticleEmissionTest, EachObjectFindsItsOwnEntry) {
  const uint32_t a = MakeObject();
  const uint32_t b = MakeObject();
  EmitObjectParticle(a);
  EmitObjectParticle(b);
  EXPECT_EQ(O(a).record_index, 599);
  EXPECT_EQ(O(b).record_index, 598);
  EmitObjectParticle(a);
  EXPECT_EQ(RecordOf(a).live_count, 2);
  EXPECT_EQ(RecordOf(b).live_count, 1);
  EXPECT_EQ((*gInstanceOwnerTable)[598].owner, b);
}

TEST_F(ParticleEmissionTest, ThinningKeepsOneParticleInThePeriod) {
  SetWord(kThinPeriod, 4);
  const uint32_t object = MakeObject();
  std::vector<int32_t> counters;
  std::vector<int32_t> live;
  for (int32_t i = 0; i < 7; ++i) {
    EmitObjectParticleThinned(object);
    counters.push_back(RecordOf(object).thin_counter);
    live.push_back(static_cast<int32_t>(Walk(O(object).record_index).size()));
  }
  // The counter runs from 1 to the period of 4 and starts over.
  EXPECT_EQ(counters, (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3}));
  // Calls 1 and 2 add a particle, calls 3 to 5 add none, and call 6 adds the next, four calls
  // after the second.
  EXPECT_EQ(live, (std::vector<int32_t>{1, 2, 2, 2, 2, 3, 3}));
}

TEST_F(ParticleEmissionTest, TheClockLandsOnEachWholeTickItPasses) {
  struct Case {
    float clock;
    float step;
    float expected;
  };
  for (const Case& c : {Case{1.5f, 1.0f, 2.0f}, Case{1.5f, 0.25f, 1.75f}, Case{1.75f, 0.5f, 2.0f}}) {
    const uint32_t object = MakeObject();
    EmitObjectParticle(object);
    RecordOf(object).clock = c.clock;
    tasks::gGameClock->rate = c.step;
    RunEffectInstance(object);
    EXPECT_EQ(RecordOf(object).clock, c.expected) << c.clock << " + " << c.step;
    pool_.Reset();
    InitInstanceRecords();
  }
}

int32_t gFinishCalls = 0;
// Adds its argument, so with an argument of 1 the sum is the number of calls and also proves that
// the argument arrived.
void CountFinish(uint32_t argument) { gFinishCalls += static_cast<int32_t>(argument); }
// Returning 0 tells the run handler that the instance is over.
int32_t EndAtOnce(int32_t) { return 0; }
// Holds the index plus one, so 0 means that no draw took place.
uint32_t gDrawn = 0;
void RecordDraw(int32_t index) { gDrawn = static_cast<uint32_t>(index) + 1u; }
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(CountFinish), GUEST_FUNCTION(EndAtOnce),
                                               GUEST_FUNCTION(RecordDraw)};

class EffectInstanceHandlersTest : public ParticleEmissionTest {
 protected:
  static void SetUpTestSuite() {
    InstanceRecordFixture::SetUpTestSuite();
    // Static, so the installed table outlives this function. The test callbacks need entries
    // because records hold guest addresses, not host pointers.
    static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
    InstallGuestFunctionTable(table);
  }
};

TEST_F(EffectInstanceHandlersTest, TheFinishCallbackRunsOnce) {
  const uint32_t object = MakeObject();
  EmitObjectParticle(object);
  RecordOf(object).update_routine = GuestAddressOf<&EndAtOnce>();
  RecordOf(object).finish_callback = GuestAddressOf<&CountFinish>();
  RecordOf(object).finish_argument = 1u;
  gFinishCalls = 0;
  RunEffectInstance(object);
  // The second run finds the object already marked finished and must not call back again.
  RunEffectInstance(object);
  EXPECT_EQ(gFinishCalls, 1);
  EXPECT_NE(O(object).flags & kEffectFinished, 0u);
}

TEST_F(EffectInstanceHandlersTest, DrawingIsSkippedHiddenOrEmpty) {
  const uint32_t object = MakeObject();
  EmitObjectParticle(object);
  RecordOf(object).draw_routine = GuestAddressOf<&RecordDraw>();
  gDrawn = 0;
  O(object).descriptor_flags = kDescriptorHidden;
  DrawEffectInstance(object);
  EXPECT_EQ(gDrawn, 0u);
  O(object).descriptor_flags = 0u;
  DrawEffectInstance(object);
  // Record 599 plus one.
  EXPECT_EQ(gDrawn, 600u);
  gDrawn = 0;
  RecordOf(object).live_count = 0;
  DrawEffectInstance(object);
  EXPECT_EQ(gDrawn, 0u);
}

}  // namespace
}  // namespace korvend::effects::test
