#pragma once
// The instance records over a block of physical memory, the particle pool
// zeroed, and a definition of the test's own values put in front of
// definition 0 (the image's table is restored afterwards).

#include "game/effects/effect_definitions.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_pool.h"
#include "game/effects/effect_step_time.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/crt/random.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace korvend::effects::test {

class InstanceRecordFixture : public testing::Test {
 public:
  static void SetUpTestSuite() {
    LoadTitleImage();
    block_ = xapi::XPhysicalAlloc(kInstanceRecordBlockSize, 0, 0, 0x20000404);
    scratch_ = xapi::XPhysicalAlloc(0x2000, 0, 0, 0x20000404);
    saved_table_ = *kEffectDefinitionTable;
    math::ConstructMatrixStack();
  }
  static void TearDownTestSuite() {
    xapi::XPhysicalFree(scratch_);
    xapi::XPhysicalFree(block_);
    *gInstanceRecords = 0u;
  }
  void SetUp() override {
    *gInstanceRecords = block_;
    InitInstanceRecords();
    // As the image holds the pool: every particle zeroed (an emission only adds
    // flags to what its particle holds), none taken.
    std::memset(static_cast<void*>(gParticlePool.get()), 0, sizeof(ParticlePool));
    std::memset(GuestRecord<uint8_t>(scratch_), 0, 0x2000);
    (*kEffectDefinitionTable)[0] = Definition();
    *gEffectStepTime = 1.0f;
    crt::srand(7);
  }
  void TearDown() override { *kEffectDefinitionTable = saved_table_; }

  // The test's definition (index 0) and its words.
  static uint32_t Definition() { return scratch_; }
  static void SetWord(uint32_t offset, uint32_t v) { GuestRecord<be_u32>(scratch_)[offset / 4] = v; }
  static void SetFloat(uint32_t offset, float v) { SetWord(offset, std::bit_cast<uint32_t>(v)); }
  // 64 free bytes of guest memory for arguments, numbered by slot.
  static uint32_t Scratch(int32_t slot) { return scratch_ + 0x400 + 64u * static_cast<uint32_t>(slot); }
  static be_f32* Floats(int32_t slot) { return GuestRecord<be_f32>(Scratch(slot)); }

  static InstanceRecord& Record(int32_t i) { return InstanceRecordAt(i); }
  static uint32_t RecordAddress(int32_t i) { return InstanceRecordAddress(i); }
  static uint32_t Node(int32_t record, int32_t k) {
    return RecordAddress(record) + static_cast<uint32_t>(k) * sizeof(InstanceNode);
  }
  static Particle& ParticleOf(uint32_t node) { return *GuestRecord<Particle>(NodeAt(node).particle); }
  // Emits into record i with the unit pair; the node.
  static uint32_t Emit(int32_t record) {
    Floats(0)[0] = 1.0f;
    Floats(0)[1] = 1.0f;
    return EmitInstanceNode(record, 0, Scratch(1), Scratch(2), Scratch(0));
  }
  // The drawing walk's nodes that hold a particle, newest first.
  static std::vector<uint32_t> Walk(int32_t record) {
    std::vector<uint32_t> nodes;
    const InstanceRecord& r = Record(record);
    for (uint32_t n = NodeAt(r.write_node).prev; n != r.tail_node && n != r.write_node; n = NodeAt(n).prev) {
      if (NodeAt(n).particle != 0u) nodes.push_back(n);
    }
    return nodes;
  }

  static inline uint32_t block_ = 0;
  static inline uint32_t scratch_ = 0;
  static inline DefinitionAddressTable saved_table_{};
  GuestThreadContext thread_;
};

}  // namespace korvend::effects::test
