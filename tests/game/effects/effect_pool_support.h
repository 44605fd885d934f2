#pragma once
// An effect manager's pool for tests that run no tasks: an empty object list
// and a work area in physical memory, published as the running manager
// while the object lives, with a fresh instance-record block unless one is
// there already.

#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_pool.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"

#include <cstring>
#include <vector>

namespace korvend::effects::test {

class TestEffectPool {
 public:
  TestEffectPool() {
    work_ = xapi::XPhysicalAlloc(sizeof(EffectManagerWork), 0, 0, 0x20000404);
    list_ = xapi::XPhysicalAlloc(sizeof(EffectObjectList), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(work_), 0, sizeof(EffectManagerWork));
    ConstructEffectObjectList(list_);
    GuestRecord<EffectManagerWork>(work_)->list = list_;
    *gActiveEffectManager = work_;
    if (*gInstanceRecords == 0u) {
      records_ = xapi::XPhysicalAlloc(kInstanceRecordBlockSize, 0, 0, 0x20000404);
      *gInstanceRecords = records_;
      InitInstanceRecords();
      for (be_u32& word : gParticlePool->bits) word = 0u;
    }
    // Emissions turn their direction on the matrix stack.
    if (math::gMatrixStack->top.address() == 0u) math::ConstructMatrixStack();
  }
  ~TestEffectPool() {
    if (records_ != 0u) {
      *gInstanceRecords = 0u;
      xapi::XPhysicalFree(records_);
    }
    *gActiveEffectManager = 0;
    xapi::XPhysicalFree(list_);
    xapi::XPhysicalFree(work_);
  }
  TestEffectPool(const TestEffectPool&) = delete;
  TestEffectPool& operator=(const TestEffectPool&) = delete;

  // Empties the list again (every node free).
  void Reset() const { ConstructEffectObjectList(list_); }

  uint32_t work() const { return work_; }
  EffectObjectList& list() const { return *GuestRecord<EffectObjectList>(list_); }
  // The object of node n (taken or not).
  uint32_t NodeObject(int32_t n) const {
    return list_ + static_cast<uint32_t>(offsetof(EffectObjectList, nodes) + n * sizeof(EffectObjectNode) +
                                         offsetof(EffectObjectNode, object));
  }
  // Node n's object made live by hand (not linked), without an instance
  // record: a stand-in for what a creator hands out.
  uint32_t FakeObject(int32_t n) const {
    const uint32_t object = NodeObject(n);
    PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
    o.flags = kEffectLive;
    o.record_index = -1;
    return object;
  }
  // Live objects of the list.
  uint32_t LiveCount() const {
    uint32_t live = 0;
    for (uint32_t node = list().sentinel.links.next; node != list().head; node = GuestRecord<ListLinks>(node)->next) {
      live += (GuestRecord<EffectObjectNode>(node)->object.flags & kEffectLive) != 0u;
    }
    return live;
  }
  // Objects linked into the list.
  uint32_t LinkedCount() const { return list().node_count; }

 private:
  uint32_t work_ = 0;
  uint32_t records_ = 0;
  uint32_t list_ = 0;
};

// A live object of the running manager's pool as a creator hands it out
// before its own set-up: the layout type, no instance record, the identity
// matrix. 0 when the pool gives none.
inline uint32_t HandedOutEffectObject(uint32_t type) {
  const uint32_t object = AllocDefaultEffectObject();
  if (object == 0u) return 0;
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  o.type = type;
  o.record_index = -1;
  std::memcpy(static_cast<void*>(o.matrix), math::IdentityMatrix->data(), sizeof(o.matrix));
  return object;
}

// Holds every free node of the running manager's pool but the `left` lowest,
// as other owners would, so that the creations after the next `left` find the
// pool full, until `GiveBack` or the end of the object.
class HeldEffectPool {
 public:
  explicit HeldEffectPool(int32_t left = 0) : list_(ActiveEffectManager()->list) {
    for (uint32_t node = TakeEffectObjectListNode(list_); node != 0u; node = TakeEffectObjectListNode(list_)) {
      nodes_.push_back(node);
    }
    for (int32_t i = 0; i < left && !nodes_.empty(); ++i) {
      GiveBackEffectObjectNode(list_, nodes_.front());
      nodes_.erase(nodes_.begin());
    }
  }
  ~HeldEffectPool() { GiveBack(); }
  HeldEffectPool(const HeldEffectPool&) = delete;
  HeldEffectPool& operator=(const HeldEffectPool&) = delete;

  void GiveBack() {
    for (uint32_t node : nodes_) GiveBackEffectObjectNode(list_, node);
    nodes_.clear();
  }

 private:
  uint32_t list_;
  std::vector<uint32_t> nodes_;
};

}  // namespace korvend::effects::test
