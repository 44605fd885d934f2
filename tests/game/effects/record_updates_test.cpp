// The record update routines: emission tests, walk order and limits, expiry
// by release or restart, tags, drift, type 1's fade-out and type 4's trails.

#include "game/effects/particle_emission.h"
#include "game/effects/record_updates.h"
#include "game/flow/game_state.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::effects::test {
namespace {

using namespace definition;

// The tests emit particles into an instance record, adjust the definition, the record or single
// particles by hand, run one of the five update routines and check the returned count and the
// nodes. The count covers the particles that the pass stepped and that are still in play. A
// stepped particle carries its routine's number in its type bits, which shows the nodes a pass
// reached. Definition values meant for new particles must be set before the emission that reads
// them.
constexpr float kLife = 10.0f;

class RecordUpdatesTest : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    SetFloat(kParticleLife, kLife);
    SetWord(kFrameCount, 1);
    SetFloat(kStartAlpha, 100.0f);
    // High enough that no walk stops early unless a test lowers the limit itself.
    for (uint32_t limit : {kLimitType2, kLimitType3, kLimitType4, kLimitType5}) SetWord(limit, 1000);
    GuestRecord<EffectManagerWork>(pool_.work())->time_scale = 1.0f;
    // A zero game vector adds no movement, so only the drift test, which fills in this vector,
    // sees its effect.
    flow::SetGamePointA(GuestPtr<be_f32>(Scratch(3)));  // zeros
  }
  // Emits n particles into record 0 and leaves it emitting.
  std::vector<uint32_t> EmitN(int32_t n) {
    std::vector<uint32_t> nodes;
    for (int32_t k = 0; k < n; ++k) nodes.push_back(Emit(0));
    Record(0).emitting = 1;
    return nodes;
  }
  // Zero until an update routine steps the particle, then that routine's number from 1 to 5.
  static uint32_t Type(uint32_t node) { return (ParticleOf(node).flags & kParticleTypeMask) >> kParticleTypeShift; }

  TestEffectPool pool_;
};

TEST_F(RecordUpdatesTest, ExpiryReleasesOrRestartsByMember) {
  struct Case {
    const char* name;
    int32_t (*update)(int32_t);
    float emission_time;
    bool restarts;
  };
  // In these cases types 1 and 2 release. Types 3 and 4 restart at an emission time of zero and
  // release at -1 and 5, and type 5 restarts at -1. A restarted particle keeps its node, gets a
  // life of kLife and is counted; a released one leaves its node empty and is not.
  const Case cases[] = {
      {"type 1", UpdateRecordType1, 0.0f, false},     {"type 2", UpdateRecordType2, 0.0f, false},
      {"type 3 at zero", UpdateRecordType3, 0.0f, true}, {"type 3 negative", UpdateRecordType3, -1.0f, false},
      {"type 4 at zero", UpdateRecordType4, 0.0f, true}, {"type 4 positive", UpdateRecordType4, 5.0f, false},
      {"type 5 negative", UpdateRecordType5, -1.0f, true},
  };
  for (const Case& c : cases) {
    // Run again for each case, so that the nodes and settings of the case before do not carry
    // over.
    SetUp();
    SetFloat(kEmissionTime, c.emission_time);
    Record(0).emitting = 0;  // no emission from the update
    const std::vector<uint32_t> nodes = EmitN(2);
    // EmitN has just set this to 1, which would let the update add a particle and spoil the count.
    Record(0).emitting = 0;
    ParticleOf(nodes[0]).life = 1.0f;  // reaches exactly zero
    ParticleOf(nodes[1]).life = 0.0f;  // already dead: untouched
    // Type 1 fades its particles out while the record is not emitting, so it needs the flag back
    // on to reach expiry by life.
    if (c.update == UpdateRecordType1) Record(0).emitting = 1;
    const int32_t count = c.update(0);
    EXPECT_EQ(count, c.restarts ? 1 : 0) << c.name;
    EXPECT_EQ(NodeAt(nodes[0]).particle != 0u, c.restarts) << c.name;
    if (c.restarts) {
      EXPECT_EQ(ParticleOf(nodes[0]).life, kLife) << c.name;
    }
    EXPECT_EQ(ParticleOf(nodes[1]).life, 0.0f) << c.name;
    EXPECT_EQ(Type(nodes[1]), 0u) << c.name;
  }
}

// Type 1 passes over the record's nodes in order: over a full ring, with
// every third node released and some given a particle again, each node that
// carries one is stepped, whatever its place in the ring (the last ones too).
TEST_F(RecordUpdatesTest, TypeOneStepsEveryNodeThatCarriesAParticle) {
  const std::vector<uint32_t> nodes = EmitN(kInstanceNodeCount);
  const uint32_t record = InstanceRecordAddress(0);
  // Releases nodes 1, 4, 7 and so on, leaving holes all over the ring; the five emissions after it
  // fill some of them again.
  for (size_t k = 1; k < nodes.size(); k += 3) ReleaseInstanceNode(record, nodes[k]);
  for (int32_t k = 0; k < 5; ++k) Emit(0);
  Record(0).emitting = 1;
  std::vector<float> lives(kInstanceNodeCount, 0.0f);
  int32_t carrying = 0;
  for (int32_t k = 0; k < kInstanceNodeCount; ++k) {
    // Nodes are found by their place in the record's memory, not by their links, so a node that
    // the walk misses is still checked.
    const uint32_t node = record + static_cast<uint32_t>(k) * sizeof(InstanceNode);
    if (NodeAt(node).particle == 0u) continue;
    lives[k] = ParticleOf(node).life;
    ++carrying;
  }
  // Guards against an empty pass: with few particles left, the loop below would check next to
  // nothing.
  ASSERT_GT(carrying, kInstanceNodeCount / 2);

  *gEffectStepTime = 0.5f;
  EXPECT_EQ(UpdateRecordType1(0), carrying);
  for (int32_t k = 0; k < kInstanceNodeCount; ++k) {
    const uint32_t node = record + static_cast<uint32_t>(k) * sizeof(InstanceNode);
    if (NodeAt(node).particle == 0u) continue;
    EXPECT_EQ(Type(node), 1u) << "node " << k;
    EXPECT_EQ(ParticleOf(node).life, lives[k] - 0.5f) << "node " << k;
  }
}

TEST_F(RecordUpdatesTest, EmissionTestsOfTypesTwoAndThree) {
  struct Case {
    int32_t (*update)(int32_t);
    float emission_time;
    float clock;
    bool emits;
  };
  // Type 2 emits when the emission time is zero or the clock is still below it: 4 is below 5, but
  // 5 is not. Type 3 emits here only for the negative time, whatever the clock says.
  const Case cases[] = {
      {UpdateRecordType2, 0.0f, 50.0f, true},  {UpdateRecordType2, 5.0f, 4.0f, true},
      {UpdateRecordType2, 5.0f, 5.0f, false},  {UpdateRecordType3, 0.0f, 0.0f, false},
      {UpdateRecordType3, -1.0f, 50.0f, true}, {UpdateRecordType3, 5.0f, 6.0f, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetFloat(kEmissionTime, c.emission_time);
    const uint32_t object = Scratch(10);
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(PlacedEffectObject));
    PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
    // The object starts without a record; EmitObjectParticle picks one and stores its index here,
    // and the test reads it back.
    o.record_index = -1;
    o.kind_entry = -1;
    ASSERT_EQ(EmitObjectParticle(object), 1u);
    const int32_t index = o.record_index;
    InstanceRecord& r = Record(index);
    r.clock = c.clock;
    r.update_routine = 0u;
    const int32_t before = r.live_count;
    const int32_t count = c.update(index);
    EXPECT_EQ(r.live_count - before, c.emits ? 1 : 0) << c.emission_time << " " << c.clock;
    // The new particle is the newest node and is counted in the same pass.
    EXPECT_EQ(count, before + (c.emits ? 1 : 0));
  }
}

TEST_F(RecordUpdatesTest, LimitsVisitOnlyTheNewestNodes) {
  const std::vector<uint32_t> nodes = EmitN(5);
  SetWord(kLimitType2, 2);
  SetFloat(kEmissionTime, 1.0f);
  Record(0).clock = 5.0f;  // no emission
  // The walk starts at the newest node, so a limit of 2 over five nodes reaches nodes 4 and 3 and
  // stops before node 2.
  EXPECT_EQ(UpdateRecordType2(0), 2);
  EXPECT_EQ(Type(nodes[4]), 2u);
  EXPECT_EQ(Type(nodes[3]), 2u);
  EXPECT_EQ(Type(nodes[2]), 0u);
  // Still the life that emission gave it, one more than kLife, as the pass never got this far.
  EXPECT_EQ(ParticleOf(nodes[2]).life, kLife + 1.0f);
  SetWord(kLimitType2, 0);
  EXPECT_EQ(UpdateRecordType2(0), 0);
}

TEST_F(RecordUpdatesTest, DriftAndTheGameVectorBySign) {
  const float s = 0.5f;
  struct Case {
    int32_t (*update)(int32_t);
    float y;
  };
  // The game vector (0, 3, 4) has length 5 and normalises to (0, 0.6, 0.8). Type 1 subtracts both
  // parts, moving y by -0.6 x 0.5 = -0.3. Type 2 instead adds the raw y, 3 x 0.5 = 1.5. Both move
  // z by -0.8 x 0.5 = -0.4.
  for (const Case& c : {Case{UpdateRecordType1, -0.6f * s}, Case{UpdateRecordType2, 3.0f * s}}) {
    SetUp();
    Floats(3)[1] = 3.0f;
    Floats(3)[2] = 4.0f;
    flow::SetGamePointA(GuestPtr<be_f32>(Scratch(3)));
    *gEffectStepTime = s;
    SetFloat(kEmissionTime, 1.0f);
    const std::vector<uint32_t> nodes = EmitN(1);
    Record(0).clock = 5.0f;
    Record(0).game_drift = 1;
    Record(0).drift_velocity[0] = 2.0f;
    ParticleOf(nodes[0]).life = 5.0f;  // below the particle life: it moves
    ParticleOf(nodes[0]).velocity[3] = 0.0f;
    const float x0 = ParticleOf(nodes[0]).position[0];
    const float y0 = ParticleOf(nodes[0]).position[1];
    const float z0 = ParticleOf(nodes[0]).position[2];
    EXPECT_EQ(c.update(0), 1);
    EXPECT_FLOAT_EQ(ParticleOf(nodes[0]).position[0] - x0, 2.0f * s);
    EXPECT_FLOAT_EQ(ParticleOf(nodes[0]).position[1] - y0, c.y);
    EXPECT_FLOAT_EQ(ParticleOf(nodes[0]).position[2] - z0, -0.8f * s);
  }
}

TEST_F(RecordUpdatesTest, TypeOneFadesToWholeAlphaStepsAndDrains) {
  const std::vector<uint32_t> nodes = EmitN(2);
  Record(0).emitting = 0;
  SetFloat(kFadeRate, 5.0f);
  *gEffectStepTime = 0.5f;
  // One step takes 5 x 0.5 = 2.5 off, and the fraction is dropped: 200.7 becomes 198.2 and then
  // 198.
  ParticleOf(nodes[0]).alpha = 200.7f;
  ParticleOf(nodes[1]).flags = ParticleOf(nodes[1]).flags & ~kParticleLive;
  (*gInstanceOwnerTable)[0].drained = 0;
  EXPECT_EQ(UpdateRecordType1(0), 1);
  EXPECT_EQ(ParticleOf(nodes[0]).alpha, 198.0f);
  // 1 - 2.5 falls below zero, so the particle is released. Nothing is counted any more and the
  // owner is marked drained, even though the node that is not live still holds its particle.
  ParticleOf(nodes[0]).alpha = 1.0f;  // fades out in the next pass
  EXPECT_EQ(UpdateRecordType1(0), 0);
  EXPECT_EQ((*gInstanceOwnerTable)[0].drained, 1);
  EXPECT_EQ(NodeAt(nodes[0]).particle, 0u);
  EXPECT_NE(NodeAt(nodes[1]).particle, 0u);  // not live: kept, not counted
  EXPECT_EQ(UpdateRecordType1(0), 0);
}

TEST_F(RecordUpdatesTest, TrailsStopAtTheLimitAndNeverTrailATrail) {
  SetWord(kFlags, kTrail);
  SetFloat(kEmissionTime, 0.0f);
  SetWord(kLimitType4, 4);
  const std::vector<uint32_t> nodes = EmitN(2);
  for (uint32_t n : nodes) {
    ParticleOf(n).life = 5.0f;
    // A scale of 2 marks the parents, since a trail gets a scale of 1 of its own.
    ParticleOf(n).owner_scale[0] = 2.0f;
  }
  UpdateRecordType4(0);
  EXPECT_EQ(Record(0).live_count, 4);  // two trails, then the limit
  uint32_t trails = 0;
  for (uint32_t n : Walk(0)) trails += (ParticleOf(n).flags & kParticleTrail) != 0u ? 1u : 0u;
  EXPECT_EQ(trails, 2u);
  SetWord(kLimitType4, 100);
  UpdateRecordType4(0);
  // The pass walks four particles but adds two, not four: those already flagged as trails are
  // passed over.
  EXPECT_EQ(Record(0).live_count, 6);  // only the two parents trail again
  for (uint32_t n : Walk(0)) {
    const bool trail = (ParticleOf(n).flags & kParticleTrail) != 0u;
    EXPECT_EQ(ParticleOf(n).owner_scale[0], trail ? 1.0f : 2.0f);
  }
}

TEST_F(RecordUpdatesTest, TrailVelocityIsTurnedAndScaled) {
  SetWord(kFlags, kTrail | kTrailVelocity);
  SetFloat(kTrailSpeed, 3.0f);
  SetFloat(kEmissionTime, 0.0f);
  SetWord(kLimitType4, 4);
  Floats(2)[0] = 1.0f;
  const std::vector<uint32_t> nodes = EmitN(1);
  ParticleOf(nodes[0]).life = 5.0f;
  UpdateRecordType4(0);
  // The write node is the next one to be filled, so the node before it is the newest, here the
  // trail.
  const uint32_t trail = NodeAt(Record(0).write_node).prev;
  ASSERT_NE(trail, nodes[0]);
  const be_f32* v = ParticleOf(trail).velocity;
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
  // Turning keeps a vector's length, so the length must equal the trail speed of 3 whatever the
  // direction.
  EXPECT_NEAR(length, 3.0f, 1e-5f);
}

TEST_F(RecordUpdatesTest, NormalizingAZeroVectorLeavesIt) {
  for (int32_t k = 0; k < 4; ++k) Floats(4)[k] = 0.0f;
  NormalizeVec4(Scratch(4));
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Floats(4)[k], 0.0f);
  // The fourth component counts towards the length: (0, 0, 0, 2) has length 2 and becomes (0, 0,
  // 0, 1).
  Floats(4)[3] = 2.0f;
  NormalizeVec4(Scratch(4));
  EXPECT_EQ(Floats(4)[3], 1.0f);
}

TEST_F(RecordUpdatesTest, IndicesOutsideTheTableGiveZero) {
  // Record 0 holds a particle, so the zeros below come from the index test and not from an empty
  // table.
  EmitN(1);
  for (auto update : {UpdateRecordType1, UpdateRecordType2, UpdateRecordType3, UpdateRecordType4, UpdateRecordType5}) {
    EXPECT_EQ(update(-1), 0);
    EXPECT_EQ(update(600), 0);
  }
}

}  // namespace
}  // namespace korvend::effects::test
