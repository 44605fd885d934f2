/*
 * Keeps the particles of placed effects in rings of nodes, one ring per instance record, all in
 * one heap block. The block is allocated, then set up; after that objects claim records, emission
 * fills their nodes and release empties them. Emission takes the node at write_node and moves on
 * along the ring, while a released node becomes tail_node. Both wait for the jobs first, exchange
 * particles with the shared pool and keep the node marks in step.
 */
#include "game/effects/instance_records.h"

#include "game/core/job_workers.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/image_constants_effect_data.h"
#include "game/effects/instance_node_marks.h"
#include "game/effects/particle_pool.h"
#include "game/math/image_constants_math.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::effects {

GuestGlobal<be_u32> gInstanceRecords{"InstanceRecords"};
GuestGlobal<std::array<InstanceOwnerEntry, kInstanceRecordCount>> gInstanceOwnerTable{"InstanceOwnerTable"};

namespace {

// Emissions lost to an exhausted pool since TakeDroppedEmissions last ran.
uint32_t gDroppedEmissions = 0;

// Holds only while the nodes array lies at the very start of InstanceRecord; NodeIndexOf relies on
// the same layout.
uint32_t NodeAddress(uint32_t record, int32_t k) { return record + static_cast<uint32_t>(k) * sizeof(InstanceNode); }

// Record and node index of a node's address, for its mark.
int32_t RecordIndexOf(uint32_t record) {
  return static_cast<int32_t>((record - *gInstanceRecords) / sizeof(InstanceRecord));
}
int32_t NodeIndexOf(uint32_t record, uint32_t x) { return static_cast<int32_t>((x - record) / sizeof(InstanceNode)); }

// Moves node x out of its place and in between a and a.next.
void MoveAfter(uint32_t x, uint32_t a) {
  InstanceNode& n = NodeAt(x);
  NodeAt(n.prev).next = n.next;
  NodeAt(n.next).prev = n.prev;
  // Read only after x is unlinked: if x directly followed a, an earlier read would give x itself
  // as its own successor.
  const uint32_t b = NodeAt(a).next;
  n.prev = a;
  n.next = b;
  NodeAt(a).next = x;
  NodeAt(b).prev = x;
}

// Leaves the node ring, write_node and tail_node alone, so the next owner carries on with the ring
// as the last one left it.
void ClearDefaults(InstanceRecord& r) {
  const float zero = *math::kZero;
  r.clock = zero;
  r.reserved = zero;
  r.live_count = 0;
  r.definition = 0;
  r.kind_entry = -1;
  for (be_f32& f : r.drift_velocity) f = zero;
  r.game_drift = 0;
  std::memcpy(static_cast<void*>(r.matrix), math::IdentityMatrix->data(), sizeof(r.matrix));
  r.finish_callback = 0u;
  r.finish_argument = 0u;
  r.thin_counter = 0;
  r.emitting = 0;
  r.was_emitting = 0;
  r.ending = 0;
}

}  // namespace

void AllocEffectRecordBuffer() {
  if (*gInstanceRecords != 0u) return;
  *gInstanceRecords =
      ui::AllocGameMemory(static_cast<int32_t>(kInstanceRecordBlockSize), kInstanceRecordsOwnerTag.address());
  // The new block's contents are unknown, so every node counts as marked until InitInstanceRecords
  // has run.
  ForgetInstanceNodeMarks();
  if (*gInstanceRecords == 0u) {
    VELA_LOG("effects", spdlog::level::err, "AllocEffectRecordBuffer: the game heap refused {} bytes",
             kInstanceRecordBlockSize);
  }
}

// Zeroing the address lets a later AllocEffectRecordBuffer allocate again and makes claims fail
// until then.
void FreeEffectRecordBuffer() {
  if (*gInstanceRecords != 0u) ui::FreeGameMemory(*gInstanceRecords);
  *gInstanceRecords = 0u;
}

// Needs an allocated block. Each record's nodes are closed into a ring in array order, with the
// tail directly behind the write node, which is the empty state.
void InitInstanceRecords() {
  std::memset(GuestRecord<uint8_t>(*gInstanceRecords), 0, kInstanceRecordBlockSize);
  for (int32_t i = 0; i < kInstanceRecordCount; ++i) {
    const uint32_t record = InstanceRecordAddress(i);
    InstanceRecord& r = InstanceRecordAt(i);
    for (int32_t k = 0; k < kInstanceNodeCount; ++k) {
      // The modulo joins the ends: with 1,000 nodes, node 999 is followed by node 0, and node 0 is
      // preceded by (0 + 999) % 1000 = 999.
      r.nodes[k].next = NodeAddress(record, (k + 1) % kInstanceNodeCount);
      r.nodes[k].prev = NodeAddress(record, (k + kInstanceNodeCount - 1) % kInstanceNodeCount);
      r.nodes[k].particle = 0u;
    }
    r.write_node = NodeAddress(record, 0);
    r.tail_node = NodeAddress(record, kInstanceNodeCount - 1);
    r.kind_entry = -1;
  }
  ClearInstanceNodeMarks();
  for (InstanceOwnerEntry& e : *gInstanceOwnerTable) {
    e.active = 0;
    e.owner = 0u;
    e.drained = 1;
  }
}

// Returns the object's own record, else a free one, else -1. The owner table is only read here, so
// a free entry stays free until it is made active elsewhere.
int32_t ClaimInstanceRecord(uint32_t object) {
  if (*gInstanceRecords == 0u) return -1;  // no block, no records
  // An object owns at most one entry (a claim finds its own first), so the
  // one its record index names ends the scan at once.
  const int32_t known = GuestRecord<PlacedEffectObject>(object)->record_index;
  if (known >= 0 && known < kInstanceRecordCount) {
    const InstanceOwnerEntry& e = (*gInstanceOwnerTable)[known];
    if (e.active == 1 && e.owner == object) return known;
  }
  int32_t candidate = -1;
  for (int32_t i = 0; i < kInstanceRecordCount; ++i) {
    const InstanceOwnerEntry& e = (*gInstanceOwnerTable)[i];
    if (e.active == 1 && e.owner == object) return i;
    // No early exit here, since the object's own entry may still follow; the free entry with the
    // highest index wins.
    if (e.active == 0) candidate = i;
  }
  return candidate;
}

// Returns the address of the node filled, or 0 if the pool had no particle left.
uint32_t EmitInstanceNode(int32_t record_index, int32_t definition, uint32_t a, uint32_t b, uint32_t pair) {
  core::WaitForJobs();
  InstanceRecord& r = InstanceRecordAt(record_index);
  const uint32_t x = r.write_node;
  InstanceNode& node = NodeAt(x);
  // A node without a particle takes one before anything changes, so an
  // exhausted pool drops the emission whole.
  if (node.particle == 0u) {
    // Marked before the allocation so that the marks never miss a node with a particle; if the
    // allocation fails, the extra mark does no harm.
    MarkInstanceNode(record_index, NodeIndexOf(InstanceRecordAddress(record_index), x));
    node.particle = AllocParticle(gParticlePool.address());
    if (node.particle == 0u) {
      ++gDroppedEmissions;
      return 0;
    }
  }
  // The definition changes only while the record is empty. With live particles the argument is
  // ignored and the record's own definition is used below.
  if (r.live_count == 0) r.definition = definition;
  // The write node has caught up with the tail, so the tail steps on and this node, with any
  // particle it still holds, is used again.
  if (x == r.tail_node) r.tail_node = NodeAt(r.tail_node).next;
  Particle& p = *GuestRecord<Particle>(node.particle);
  std::memcpy(static_cast<void*>(p.owner_scale), GuestRecord<uint8_t>(pair), sizeof(p.owner_scale));
  const int32_t d = r.definition;
  if (d >= 0 && d < kEffectDefinitionCount && (*kParticleInitTable)[d] != 0u) {
    CallGuest<void>((*kParticleInitTable)[d].get(), x, a, b, (*kEffectDefinitionTable)[d].get(),
                    static_cast<float>(r.factor));
  }
  // In a full ring each emission reuses a node, so the count stays at kInstanceNodeCount.
  r.live_count = r.live_count + 1 > kInstanceNodeCount ? kInstanceNodeCount : r.live_count + 1;
  r.write_node = node.next;
  return x;
}

// Returns 1 if a node other than the tail was released, and 0 if the node was the tail or was left
// alone.
uint32_t ReleaseInstanceNode(uint32_t record, uint32_t x) {
  core::WaitForJobs();
  InstanceRecord& r = *GuestRecord<InstanceRecord>(record);
  InstanceNode& node = NodeAt(x);
  // A particle that is not live stays attached to its node, and EmitInstanceNode reuses it without
  // asking the pool.
  if (node.particle != 0u && (GuestRecord<Particle>(node.particle)->flags & kParticleLive) == 0u) return 0;
  const uint32_t l = r.tail_node;
  const uint32_t n = NodeAt(l).next;
  uint32_t result = 1;
  if (x == l) {
    MoveAfter(l, n);  // P -> L -> N -> NN becomes P -> N -> L -> NN
    InstanceNode& next = NodeAt(n);
    if (next.particle != 0u) {
      FreeParticle(gParticlePool.address(), next.particle);
      next.particle = 0u;
      UnmarkInstanceNode(RecordIndexOf(record), NodeIndexOf(record, n));
    }
    r.write_node = n;
    result = 0;
  } else {
    // If x already follows the tail, it is in place and only tail_node has to move.
    if (x != n) MoveAfter(x, l);
    if (node.particle != 0u) {
      Particle& p = *GuestRecord<Particle>(node.particle);
      p.life = *math::kZero;
      p.flags = 0u;
      FreeParticle(gParticlePool.address(), node.particle);
      node.particle = 0u;
      UnmarkInstanceNode(RecordIndexOf(record), NodeIndexOf(record, x));
    }
  }
  r.tail_node = x;
  r.live_count = r.live_count - 1;
  return result;
}

// The owner entry is freed and the defaults restored only after the nodes have been released.
void ReleaseInstanceRecord(uint32_t object) {
  const int32_t index = GuestRecord<PlacedEffectObject>(object)->record_index;
  if (index < 0 || index >= kInstanceRecordCount) return;
  const uint32_t record = InstanceRecordAddress(index);
  // Goes by array position, not by the next links, because each release may relink the ring.
  for (int32_t k = 0; k < kInstanceNodeCount; ++k) ReleaseInstanceNode(record, NodeAddress(record, k));
  InstanceOwnerEntry& e = (*gInstanceOwnerTable)[index];
  e.active = 0;
  e.owner = 0u;
  // Also sets live_count back to zero, which the loop lowered for nodes without a particle too.
  ClearDefaults(InstanceRecordAt(index));
}

InstanceRecord* RecordOutsideBlock(uint32_t object, int32_t index) {
  VELA_LOG("effects", spdlog::level::warn, "Effect object 0x{:08X}: instance record {} outside 0..{}", object, index,
           kInstanceRecordCount - 1);
  return nullptr;
}

uint32_t SetInstanceGameDrift(uint32_t object, uint8_t drift) {
  InstanceRecord* r = ObjectInstanceRecord(object);
  if (r == nullptr) return 0;
  r->game_drift = drift;
  return 1;
}

// Reading resets the count, so each dropped emission is reported once.
uint32_t TakeDroppedEmissions() {
  const uint32_t n = gDroppedEmissions;
  gDroppedEmissions = 0;
  return n;
}

}  // namespace korvend::effects
