// The placed-object creator and setters as model instances use them: what a
// creation refuses, what the log keeps of the values behind the pointers and
// only while it is watched, how the pool runs out and refills, and the
// instance-record setters.

#include "game/memory/heap_set.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_objects.h"
#include "game/effects/instance_records.h"
#include "generated/default/function_table.h"
#include "game/effects/linked_objects.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/effects/effect_pool_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <optional>

namespace korvend::effects {
namespace {

// One block of guest memory holds both the values and the source record that points at them,
// because the calls under test take guest addresses. The be_ fields are stored big-endian, so
// tests read them back through float{...} or a comparison.
struct Vectors {
  be_f32 position[3];
  be_f32 second[3];
  be_f32 factor;
  be_f32 matrix[16];
  be_u32 pair[2];
  EffectTransformSource source;
};

// The fixture's own watch is built in place, so calls are logged from the start of each test. It
// sits in an optional so that a test can end it early with reset() and look at the unwatched
// behaviour.
class EffectCallsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // Resetting the records first makes the claimed index predictable: the first creation in a
    // test gets record 599. The flag word must also be 0, since a paused module refuses creations
    // and transforms.
    InitInstanceRecords();
    ClearEffectCalls();
    player::gPlayerModuleState->flags = 0;
    v_ = scratch_.as<Vectors>();
    std::memset(static_cast<void*>(v_), 0, sizeof(*v_));
    // Position becomes 1, 2, 3 and second becomes -1, -2, -3. With a different value in each
    // component, a swapped axis or a swapped vector shows up in the expectations.
    for (int i = 0; i < 3; ++i) {
      v_->position[i] = 1.0f + static_cast<float>(i);
      v_->second[i] = -1.0f - static_cast<float>(i);
    }
    v_->factor = 0.5f;
    for (int i = 0; i < 16; ++i) v_->matrix[i] = static_cast<float>(i);
    v_->pair[0] = 7;
    v_->pair[1] = 9;
    // The order of the words matters to the log checks: source[1] is the address of second and
    // source[5] is the trailing 1.
    v_->source = {Address(v_->position), Address(v_->second), Address(&v_->factor), Address(v_->matrix),
                  Address(v_->pair), 1};
  }
  void TearDown() override { player::gPlayerModuleState->flags = 0; }

  // Turns a host pointer into the scratch block into the guest address that the calls expect.
  static uint32_t Address(const void* host) { return vela::GuestMemory::GuestAddress(host); }
  uint32_t Source() const { return Address(&v_->source); }
  static PlacedEffectObject& Object(uint32_t address) { return *GuestRecord<PlacedEffectObject>(address); }

  GuestThreadContext thread_;
  effects::test::TestEffectPool pool_;
  GuestStackScratch scratch_{sizeof(Vectors)};
  Vectors* v_ = nullptr;
  std::optional<EffectCallWatch> watch_{std::in_place};
};

// A refusal returns 0 but is still logged, so each case expects exactly one log entry carrying the
// same result that the caller got.
TEST_F(EffectCallsTest, CreateEffectObjectRefusesWhatTheRealOneRefuses) {
  struct Case {
    const char* name;
    uint32_t effect_id;
    int32_t kind;
    bool null_source;
    bool paused;
    bool full_pool;
    bool made;
  };
  // The cases sit on both sides of each limit: effect 89 is made and 90 is not, kind 11 is made
  // and 12 is not, and kind -1 is accepted as "no kind" while -2 is refused.
  const Case cases[] = {
      {"plain", 89, -1, false, false, false, true},  {"kind 11", 0, 11, false, false, false, true},
      {"effect 90", 90, -1, false, false, false, false}, {"kind 12", 10, 12, false, false, false, false},
      {"kind -2", 10, -2, false, false, false, false},   {"null source", 10, -1, true, false, false, false},
      {"paused", 10, -1, false, true, false, false},     {"full pool", 10, -1, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEffectCalls();
    player::gPlayerModuleState->flags = c.paused ? 1u : 0u;
    // The holder lives for one loop iteration, so the pool is full for this case alone.
    std::optional<test::HeldEffectPool> full;
    if (c.full_pool) full.emplace();
    const uint32_t object = CreateEffectObject(c.effect_id, c.kind, c.null_source ? 0u : Source());
    EXPECT_EQ(object != 0u, c.made);
    // ASSERT rather than EXPECT, because the next line indexes the first entry and an empty log
    // would be read out of bounds.
    ASSERT_EQ(GetEffectCalls().size(), 1u);
    EXPECT_EQ(GetEffectCalls()[0].result, object);
  }
}

// Creation is checked field by field first; then the sources are changed and applied again. The
// first log entry must still show the old numbers, which proves that the log copied the values and
// not just their addresses.
TEST_F(EffectCallsTest, CreationPlacesTheObjectAndTheLogKeepsTheValuesOfTheCall) {
  const uint32_t object = CreateEffectObject(10, -1, Source());
  ASSERT_EQ(pool_.LinkedCount(), 1u);
  PlacedEffectObject& o = Object(object);
  EXPECT_EQ(o.flags, kEffectLive);
  EXPECT_EQ(o.type, kPlacedEffectLayout);
  EXPECT_EQ(o.definition, 10u);
  EXPECT_EQ(o.kind_entry, -1);
  EXPECT_EQ(o.record_index, 599);  // the definition's init claimed the highest free record and emitted
  EXPECT_EQ(InstanceRecordAt(599).live_count, 1);
  EXPECT_EQ(o.update_handler, GuestAddressOf<&RunEffectInstance>());
  EXPECT_EQ(o.release_handler, GuestAddressOf<&ReleaseInstanceRecord>());
  EXPECT_EQ(float{o.scale}, 0.5f);
  EXPECT_EQ(float{o.position[2]}, 3.0f);
  EXPECT_EQ(float{o.direction[0]}, -1.0f);
  EXPECT_EQ(float{o.matrix[5]}, 5.0f);

  v_->position[0] = 100.0f;  // changed after the call: the log keeps the old values
  // With this pointer null the transform leaves the direction alone, so the object keeps -1 from
  // its creation while its position moves to 100.
  v_->source.second = 0;
  EXPECT_EQ(ApplyObjectTransform(object, Source()), 1);
  const std::vector<EffectCall> calls = GetEffectCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, EffectCallKind::kCreateEffectObject);
  EXPECT_EQ(calls[0].position[0], 1.0f);
  EXPECT_EQ(calls[0].factor, 0.5f);
  // The block is the pair behind the fifth pointer, so its second word is the 9 from SetUp.
  EXPECT_EQ(calls[0].block[1], 9u);
  EXPECT_EQ(calls[0].source[5], 1u);
  EXPECT_EQ(calls[1].kind, EffectCallKind::kApplyObjectTransform);
  EXPECT_EQ(calls[1].position[0], 100.0f);
  EXPECT_EQ(calls[1].source[1], 0u);
  EXPECT_EQ(calls[1].second[0], 0.0f);  // a null pointer copies nothing
  EXPECT_EQ(float{o.position[0]}, 100.0f);
  EXPECT_EQ(float{o.direction[0]}, -1.0f);

  // Two refusals follow: the first comes from the pause bit with a good object, the second also
  // passes a null object. Both return 0 where the earlier call returned 1.
  player::gPlayerModuleState->flags = 1;
  EXPECT_EQ(ApplyObjectTransform(object, Source()), 0);
  EXPECT_EQ(ApplyObjectTransform(0, Source()), 0);
}

// Detaching an object does not free its node at once. The node comes back when the manager's
// update purges the list, so an allocation between the two still fails.
TEST_F(EffectCallsTest, AFullPoolRefusesUntilADetachedObjectIsPurged) {
  uint32_t last = 0;
  for (int32_t n = 0; n < kEffectObjectCapacity; ++n) {
    last = AllocDefaultEffectObject();
    ASSERT_NE(last, 0u) << n;
  }
  EXPECT_EQ(AllocDefaultEffectObject(), 0u);
  // DetachLinkedObject takes the address of a guest variable that holds the object, not the object
  // itself. The first word of the pair is borrowed as that variable.
  be_u32& slot = v_->pair[0];
  slot = last;
  DetachLinkedObject(Address(&slot));
  EXPECT_EQ(AllocDefaultEffectObject(), 0u) << "until the next purge";
  EffectManagerUpdate(pool_.work());
  // The purged node is the one free node in the pool, so the allocator has to return the same
  // address.
  EXPECT_EQ(AllocDefaultEffectObject(), last);
}

// The log is a ring of the last 256 calls; a slot that once held a call with
// every value must read as zeros where a later call copied nothing.
TEST_F(EffectCallsTest, TheLogKeepsTheLast256CallsAndWhatEachCopied) {
  // The test makes 259 calls: one creation, 256 full transforms, one bare transform and one
  // factor. The ring drops the first three, so index 0 is a full transform, 254 the bare one and
  // 255 the factor. The last two land in slots that held full transforms, which is what makes
  // stale values visible.
  const uint32_t object = CreateEffectObject(10, -1, Source());
  for (int32_t i = 0; i < 256; ++i) ApplyObjectTransform(object, Source());
  v_->source = {0, 0, 0, 0, 0, 0};
  ApplyObjectTransform(object, Source());
  SetInstanceFactor(object, 2.0f);
  const std::vector<EffectCall> calls = GetEffectCalls();
  ASSERT_EQ(calls.size(), 256u);
  EXPECT_EQ(calls[0].kind, EffectCallKind::kApplyObjectTransform);
  EXPECT_EQ(calls[0].matrix[15], 15.0f);
  EXPECT_EQ(calls[0].block[1], 9u);
  const EffectCall& bare = calls[254];
  EXPECT_EQ(bare.kind, EffectCallKind::kApplyObjectTransform);
  // The argument is logged as passed, so the source's address is kept even though all six words
  // behind it are zero. The call still returns 1: a transform with nothing to copy is not a
  // refusal.
  EXPECT_EQ(bare.args[1], Source());
  EXPECT_EQ(bare.result, 1u);
  EXPECT_EQ(bare.position, (std::array<float, 3>{}));
  EXPECT_EQ(bare.second, (std::array<float, 3>{}));
  EXPECT_EQ(bare.matrix, (std::array<float, 16>{}));
  EXPECT_EQ(bare.block, (std::array<uint32_t, 8>{}));
  EXPECT_EQ(bare.factor, 0.0f);
  EXPECT_EQ(calls[255].kind, EffectCallKind::kSetInstanceFactor);
  EXPECT_EQ(calls[255].factor, 2.0f);
  // A float argument is kept as its raw bits in args, and as a readable number in factor.
  EXPECT_EQ(calls[255].args[1], std::bit_cast<uint32_t>(2.0f));
  EXPECT_EQ(calls[255].matrix, (std::array<float, 16>{}));
}

TEST_F(EffectCallsTest, InstanceSettersWriteOnlyARecordTheObjectHas) {
  const uint32_t object = CreateEffectObject(10, -1, Source());
  // An index of -1 means that the object has no record. Index 2 is then set by hand to a record
  // the test can inspect, and the factor must be 3 there, from the second call.
  Object(object).record_index = -1;
  SetInstanceFactor(object, 2.0f);  // no record: only recorded
  Object(object).record_index = 2;
  SetInstanceFactor(object, 3.0f);
  // Despite its name, the setter's vector is checked in the record's drift velocity: the middle
  // component of second is -2.
  EXPECT_EQ(SetInstancePosition(object, Address(v_->second)), 1u);
  const InstanceRecord& record = InstanceRecordAt(2);
  EXPECT_EQ(float{record.factor}, 3.0f);
  EXPECT_EQ(float{record.drift_velocity[1]}, -2.0f);
  // Creation, two factors and one position make four; the factor call that found no record is
  // counted too.
  EXPECT_EQ(GetEffectCalls().size(), 4u);
}

// Nobody watching is the running program: the same objects, placements and
// refusals, and nothing kept.
TEST_F(EffectCallsTest, WithoutAWatchTheCallsActAlikeAndNoneIsKept) {
  // The run makes six logged calls when watched: a refused creation, a good one, a good and a
  // refused transform, a factor and a position. It sets position[0] back to 1 at the end so that
  // both runs start from the same input.
  const auto run = [this] {
    {
      // The inner scope releases the pool before the next creation, which must succeed.
      const test::HeldEffectPool full;
      EXPECT_EQ(CreateEffectObject(10, -1, Source()), 0u) << "refused";
    }
    const uint32_t object = CreateEffectObject(10, -1, Source());
    EXPECT_NE(object, 0u);
    v_->position[0] = 100.0f;
    EXPECT_EQ(ApplyObjectTransform(object, Source()), 1);
    EXPECT_EQ(ApplyObjectTransform(0, Source()), 0);
    SetInstanceFactor(object, 3.0f);
    EXPECT_EQ(SetInstancePosition(object, Address(v_->second)), 1u);
    v_->position[0] = 1.0f;
    return object;
  };
  // What the placing wrote: the object up to its pair, less the record it
  // claimed, and that record's matrix, factor and drift.
  const auto placed = [](uint32_t object) {
    // This is a copy, so blanking the record index below does not touch the live object. The
    // record has to be looked up before that, while the index is still valid.
    PlacedEffectObject o = Object(object);
    const InstanceRecord& r = InstanceRecordAt(o.record_index);
    o.record_index = -1;  // each claimed a record of its own
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&o), reinterpret_cast<const uint8_t*>(&o.rest));
    const auto add = [&bytes](const auto& field) {
      const auto* p = reinterpret_cast<const uint8_t*>(&field);
      bytes.insert(bytes.end(), p, p + sizeof(field));
    };
    add(r.matrix);
    add(r.factor);
    add(r.drift_velocity);
    return bytes;
  };
  // The first object is left alive, so the second run has to use a different node and both can be
  // compared at the end.
  const uint32_t watched = run();
  EXPECT_EQ(GetEffectCalls().size(), 6u);

  watch_.reset();
  EXPECT_TRUE(GetEffectCalls().empty()) << "the last watch's end empties the log";
  const uint32_t unwatched = run();
  ASSERT_NE(unwatched, watched);
  EXPECT_TRUE(GetEffectCalls().empty());
  EXPECT_EQ(placed(unwatched), placed(watched));
}

TEST_F(EffectCallsTest, WatchesNestAndTheLogLastsUntilTheOutermostEnds) {
  // This creation is logged by the fixture's watch and vanishes with it on the next line, so it is
  // not among the two calls counted below.
  const uint32_t object = CreateEffectObject(10, -1, Source());
  watch_.reset();
  {
    const EffectCallWatch outer;
    {
      const EffectCallWatch inner;
      SetInstanceFactor(object, 1.0f);
    }
    SetInstanceFactor(object, 2.0f);
    // The inner watch has already ended here. Its factor of 1 is still in the log together with
    // the later 2, because the outer watch keeps the log alive.
    const std::vector<EffectCall> calls = GetEffectCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].factor, 2.0f);
  }
  EXPECT_TRUE(GetEffectCalls().empty());
  SetInstanceFactor(object, 4.0f);
  const EffectCallWatch again;
  EXPECT_TRUE(GetEffectCalls().empty()) << "a new watch starts empty";
}

}  // namespace
}  // namespace korvend::effects
