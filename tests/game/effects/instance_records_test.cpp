// The instance records' rings, claim and release, and the particle pool's
// occupancy bits.

#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

using InstanceRecordsTest = InstanceRecordFixture;

// Exercises the node ring of each instance record, the owner table that hands the records out, and
// the particle pool they share, with one occupancy bit per particle. An emission takes a particle
// from the pool and hangs it on a node of one ring; a release clears the bit and relinks the ring,
// so ring pointers, live count and bits are checked together. The fixture resets records and pool
// before each test, which is why particles 0 and 1 can be named directly after the first
// emissions. The bit search takes the address of the occupancy words, not of the pool, and the
// function here supplies it.
uint32_t PoolBits() { return gParticlePool.address() + offsetof(ParticlePool, bits); }

TEST_F(InstanceRecordsTest, FreshRecordsHaveEmptyWalksAndFreeDrainedOwners) {
  // The first, second and last record. The walk starts at the node before the write node and stops
  // at the tail, so when these are the same node it has nothing to visit.
  for (int32_t i : {0, 1, 599}) {
    EXPECT_EQ(NodeAt(Record(i).write_node).prev, Record(i).tail_node) << i;
    EXPECT_EQ(Record(i).kind_entry, -1) << i;
    EXPECT_TRUE(Walk(i).empty()) << i;
    EXPECT_EQ((*gInstanceOwnerTable)[i].active, 0) << i;
    EXPECT_EQ((*gInstanceOwnerTable)[i].drained, 1) << i;
  }
}

TEST_F(InstanceRecordsTest, AThousandEmissionsFillTheRingAndKeepTheOldestParticle) {
  uint32_t first = 0;
  for (int32_t k = 0; k < 1000; ++k) {
    const uint32_t node = Emit(3);
    ASSERT_NE(node, 0u);
    if (k == 0) first = node;
  }
  // The walk shows one node fewer than the live count: the oldest node has dropped out of it, but
  // its particle is still held and still counted.
  EXPECT_EQ(Walk(3).size(), 999u);
  EXPECT_EQ(Record(3).live_count, 1000);
  ASSERT_NE(NodeAt(first).particle, 0u);
  // The particles lie at the start of the pool, so the byte distance from the pool's address
  // divided by the particle size is the index of the occupancy bit.
  const int32_t index = static_cast<int32_t>((NodeAt(first).particle - gParticlePool.address()) / sizeof(Particle));
  EXPECT_TRUE(ParticleTaken(index));
  // One more wraps: the count stays at its ceiling.
  Emit(3);
  EXPECT_EQ(Record(3).live_count, 1000);
}

TEST_F(InstanceRecordsTest, ReleasingTheNewestMovesItBehindTheTail) {
  Emit(0);
  Emit(0);
  const uint32_t newest = Emit(0);
  const uint32_t write = Record(0).write_node;
  const uint32_t tail = Record(0).tail_node;
  // Read before the release, which zeroes the node's particle address and would leave no way to
  // find the bit to check.
  const uint32_t particle = NodeAt(newest).particle;
  EXPECT_EQ(ReleaseInstanceNode(RecordAddress(0), newest), 1u);
  // The freed node is relinked after the old tail and becomes the new tail, while the write node
  // stays. Of three emissions two remain, both in the count and in the walk.
  EXPECT_EQ(NodeAt(tail).next, newest);
  EXPECT_EQ(Record(0).tail_node, newest);
  EXPECT_EQ(Record(0).write_node, write);
  EXPECT_EQ(Record(0).live_count, 2);
  EXPECT_EQ(NodeAt(newest).particle, 0u);
  EXPECT_FALSE(ParticleTaken(static_cast<int32_t>((particle - gParticlePool.address()) / sizeof(Particle))));
  EXPECT_EQ(Walk(0).size(), 2u);
}

TEST_F(InstanceRecordsTest, ReleasingADeadParticleChangesNothing) {
  const uint32_t node = Emit(0);
  // The release acts on particles that carry the live flag. Without it the call returns 0 and the
  // node, the count and the ring stay as they were.
  ParticleOf(node).flags = ParticleOf(node).flags & ~kParticleLive;
  const uint32_t tail = Record(0).tail_node;
  EXPECT_EQ(ReleaseInstanceNode(RecordAddress(0), node), 0u);
  EXPECT_EQ(Record(0).live_count, 1);
  EXPECT_EQ(Record(0).tail_node, tail);
  EXPECT_NE(NodeAt(node).particle, 0u);
}

TEST_F(InstanceRecordsTest, ReleasingTheTailNodeFreesTheNextNodesParticle) {
  for (int32_t k = 0; k < 1000; ++k) Emit(0);
  const uint32_t tail = Record(0).tail_node;  // left the walk with a live particle
  // All four values are taken beforehand, because the release swaps the two nodes in the ring and
  // clears a particle address.
  const uint32_t next = NodeAt(tail).next;
  const uint32_t tail_particle = NodeAt(tail).particle;
  const uint32_t next_particle = NodeAt(next).particle;
  ASSERT_NE(next_particle, 0u);
  EXPECT_EQ(ReleaseInstanceNode(RecordAddress(0), tail), 0u);
  EXPECT_EQ(NodeAt(tail).particle, tail_particle);
  EXPECT_EQ(NodeAt(next).particle, 0u);
  EXPECT_FALSE(ParticleTaken(static_cast<int32_t>((next_particle - gParticlePool.address()) / sizeof(Particle))));
  EXPECT_EQ(Record(0).write_node, next);
  EXPECT_EQ(Record(0).tail_node, tail);
  EXPECT_EQ(NodeAt(next).next, tail);  // swapped in the ring
  EXPECT_EQ(Record(0).live_count, 999);
}

TEST_F(InstanceRecordsTest, TheClaimPrefersTheOwnEntryElseTheHighestFree) {
  const uint32_t owner = Scratch(10);
  const uint32_t other = Scratch(30);
  for (uint32_t object : {owner, other}) {
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(PlacedEffectObject));
    // Zeroed memory would name record 0 as the object's own, so the index is set to -1 for no
    // record.
    GuestRecord<PlacedEffectObject>(object)->record_index = -1;
  }
  (*gInstanceOwnerTable)[599].active = 1;
  (*gInstanceOwnerTable)[598].active = 1;
  (*gInstanceOwnerTable)[598].owner = owner;
  // Entry 599 is busy without an owner and 598 belongs to the first object, so the other object
  // gets the highest free one, 597, and the owner gets 598 back.
  EXPECT_EQ(ClaimInstanceRecord(other), 597);
  EXPECT_EQ(ClaimInstanceRecord(owner), 598);
  // With the whole table busy an object without an entry gets -1, but the owner still finds its
  // own, since being busy does not matter for that match.
  for (InstanceOwnerEntry& e : *gInstanceOwnerTable) e.active = 1;
  EXPECT_EQ(ClaimInstanceRecord(other), -1);
  EXPECT_EQ(ClaimInstanceRecord(owner), 598);
  GuestRecord<PlacedEffectObject>(owner)->record_index = 5;  // a stale index: the scan still finds 598
  EXPECT_EQ(ClaimInstanceRecord(owner), 598);
}

TEST_F(InstanceRecordsTest, AnExhaustedPoolDropsTheEmissionWhole) {
  for (be_u32& word : gParticlePool->bits) word = 0xFFFFFFFFu;
  EXPECT_EQ(AllocParticle(gParticlePool.address()), 0u);
  const uint32_t write = Record(0).write_node;
  const uint32_t tail = Record(0).tail_node;
  // Reading the counter also resets it. Calling it here discards earlier drops, so the 1 at the
  // end can come only from the emission below.
  TakeDroppedEmissions();
  EXPECT_EQ(Emit(0), 0u);
  EXPECT_EQ(Record(0).write_node, write);
  EXPECT_EQ(Record(0).tail_node, tail);
  EXPECT_EQ(Record(0).live_count, 0);
  EXPECT_EQ(TakeDroppedEmissions(), 1u);
}

TEST_F(InstanceRecordsTest, FreeBitSearchAndPowerOfTwoIndex) {
  gParticlePool->bits[0] = 0xFFFFFFFFu;
  gParticlePool->bits[1] = ~(1u << 3);
  // Bits count from the lowest upward: word 0 is full and word 1 has just bit 3 free, so the
  // answer is 32 + 3 = 35.
  EXPECT_EQ(FindFreeBit(PoolBits(), 0), 35);
  gParticlePool->bits[kParticleBitWords - 1] = 0x80000000u;
  // The last word's top bit stands for particle 39999. A search starting there gives -1 although
  // 35 is free, so the search does not wrap round. A start of 40000 is past the end and gives -1
  // too.
  EXPECT_EQ(FindFreeBit(PoolBits(), 39999), -1);
  EXPECT_EQ(FindFreeBit(PoolBits(), 39998), 39998);
  EXPECT_EQ(FindFreeBit(PoolBits(), 40000), -1);
  EXPECT_EQ(BitIndexOfPowerOfTwo(1), 0u);
  EXPECT_EQ(BitIndexOfPowerOfTwo(0x80000000u), 31u);
  // Zero has no bit set and gives 32, one more than the highest valid index.
  EXPECT_EQ(BitIndexOfPowerOfTwo(0), 32u);
}

TEST_F(InstanceRecordsTest, FreeParticleIgnoresAddressesOutsideThePool) {
  const uint32_t particle = AllocParticle(gParticlePool.address());
  // The first address is just past the last particle and the second one word before the first.
  // Both must leave the bit of particle 0 alone.
  FreeParticle(gParticlePool.address(), gParticlePool.address() + kParticleCount * sizeof(Particle));
  FreeParticle(gParticlePool.address(), gParticlePool.address() - 4);
  EXPECT_TRUE(ParticleTaken(0));
  FreeParticle(gParticlePool.address(), particle);
  EXPECT_FALSE(ParticleTaken(0));
}

// An object of the effect manager's layout 7 in scratch memory.
uint32_t MakeObject(int32_t record_index) {
  // Each call reuses the same slot, so a new object replaces the one made before it.
  const uint32_t object = InstanceRecordFixture::Scratch(8);
  std::memset(GuestRecord<uint8_t>(object), 0, sizeof(PlacedEffectObject));
  GuestRecord<PlacedEffectObject>(object)->record_index = record_index;
  return object;
}

TEST_F(InstanceRecordsTest, ReleasingARecordEmptiesItButKeepsItsRoutines) {
  Emit(5);
  Emit(5);
  InstanceRecord& r = Record(5);
  r.update_routine = 0x82000010u;
  r.draw_routine = 0x82000020u;
  r.vertex_routine = 0x82000030u;
  r.factor = 2.5f;
  r.kind_entry = 3;
  r.emitting = 1;
  r.ending = 1;
  r.finish_callback = 0x82000040u;
  (*gInstanceOwnerTable)[5] = {1, {}, 0x1234u, 0, {}};
  ReleaseInstanceRecord(MakeObject(5));
  EXPECT_EQ(r.live_count, 0);
  EXPECT_EQ(r.kind_entry, -1);
  EXPECT_EQ(r.emitting, 0);
  EXPECT_EQ(r.ending, 0);
  EXPECT_EQ(r.finish_callback, 0u);
  // The three routines and the factor survive the release, so a later user of the record meets
  // them unless it sets its own. The matrix, count and emission state do start afresh.
  EXPECT_EQ(r.update_routine, 0x82000010u);
  EXPECT_EQ(r.draw_routine, 0x82000020u);
  EXPECT_EQ(r.vertex_routine, 0x82000030u);
  EXPECT_EQ(r.factor, 2.5f);
  EXPECT_EQ(r.matrix[0], 1.0f);
  EXPECT_EQ((*gInstanceOwnerTable)[5].active, 0);
  EXPECT_EQ((*gInstanceOwnerTable)[5].owner, 0u);
  EXPECT_FALSE(ParticleTaken(0));
  EXPECT_FALSE(ParticleTaken(1));
  EXPECT_TRUE(Walk(5).empty());
}

TEST_F(InstanceRecordsTest, AccessorsIgnoreNullAndRecordlessObjects) {
  // The return value tells whether a record was reached: 0 for a null object or an index of -1, 1
  // once the value is stored.
  EXPECT_EQ(SetInstanceGameDrift(0, 1), 0u);
  EXPECT_EQ(SetInstanceGameDrift(MakeObject(-1), 1), 0u);
  EXPECT_EQ(SetInstanceGameDrift(MakeObject(2), 1), 1u);
  EXPECT_EQ(Record(2).game_drift, 1);
  ReleaseInstanceRecord(MakeObject(-1));  // owns nothing: nothing happens
}

}  // namespace
}  // namespace korvend::effects::test
