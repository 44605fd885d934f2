/*
 * Checks that big-endian fields hold guest byte order in memory while reading and computing as
 * ordinary host values. Single fields come first, stored and loaded against literal bytes, then
 * arithmetic, then values built at compile time. The last tests put such fields into a record with
 * fixed offsets, compare its whole image, and follow a guest pointer between two records in guest
 * memory. Those record tests need the guest address space reserved first, which their fixture does
 * once for the suite.
 */
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend {
namespace {

// Copies the raw storage without going through the field's own conversion, so a swap missing from
// both store and load cannot cancel itself out.
template <typename Field>
std::array<uint8_t, sizeof(Field)> BytesOf(const Field& field) {
  std::array<uint8_t, sizeof(Field)> bytes;
  std::memcpy(bytes.data(), &field, sizeof(Field));
  return bytes;
}

// Storing `value` gives exactly `bytes`, and a field holding `bytes` reads as
// `value`: the two directions fail differently when a swap is missing.
template <typename T>
void ExpectStoredAs(T value, const std::array<uint8_t, sizeof(T)>& bytes) {
  // The two halves use separate fields: one is written through the assignment and read as bytes,
  // the other is filled with bytes and read through get().
  be<T> stored;
  stored = value;
  EXPECT_EQ(BytesOf(stored), bytes);
  be<T> loaded;
  std::memcpy(&loaded, bytes.data(), sizeof(T));
  EXPECT_EQ(loaded.get(), value);
}

enum class Phase : uint16_t { kIdle = 0x0102, kRunning = 0xA0B0 };

TEST(BeTest, FieldsHoldTheBigEndianBytes) {
  {
    SCOPED_TRACE("u8");
    ExpectStoredAs<uint8_t>(0xAB, {0xAB});
  }
  {
    SCOPED_TRACE("u16");
    ExpectStoredAs<uint16_t>(0x1234, {0x12, 0x34});
  }
  {
    SCOPED_TRACE("u32");
    ExpectStoredAs<uint32_t>(0x12345678, {0x12, 0x34, 0x56, 0x78});
  }
  {
    SCOPED_TRACE("u64");
    ExpectStoredAs<uint64_t>(0x0123456789ABCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
  }
  {
    SCOPED_TRACE("i16");
    // In two's complement -0x1234 is 0xEDCC, so the sign has to survive the swap.
    ExpectStoredAs<int16_t>(-0x1234, {0xED, 0xCC});
  }
  {
    SCOPED_TRACE("i32");
    ExpectStoredAs<int32_t>(-2, {0xFF, 0xFF, 0xFF, 0xFE});
  }
  {
    SCOPED_TRACE("f32");
    // -2.5 is 0xC0200000 as an IEEE 754 float: the bit pattern is swapped, and the value is not
    // converted to an integer.
    ExpectStoredAs<float>(-2.5f, {0xC0, 0x20, 0x00, 0x00});
  }
  {
    SCOPED_TRACE("f64");
    ExpectStoredAs<double>(1.0, {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  }
  {
    SCOPED_TRACE("enum");
    ExpectStoredAs<Phase>(Phase::kRunning, {0xA0, 0xB0});
  }
}

TEST(BeTest, CompoundOperatorsWorkOnTheValueNotTheStoredBytes) {
  // Each step carries across a byte, so arithmetic on the raw bytes shows.
  be_u32 u = 0x000000FF;
  // The stored bytes are 00 00 00 FF. Adding 1 to them as a little-endian word would change the
  // first byte and miss the carry to 0x100.
  u += 1;
  EXPECT_EQ(u.get(), 0x100u);
  u -= 2;
  EXPECT_EQ(u.get(), 0xFEu);
  // 0xFE * 0x101 = 0xFEFE, which fills two bytes and gives the following steps bits to move across
  // the byte boundary.
  u *= 0x101;
  EXPECT_EQ(u.get(), 0xFEFEu);
  u /= 2;
  EXPECT_EQ(u.get(), 0x7F7Fu);
  u |= 0x10000;
  EXPECT_EQ(u.get(), 0x17F7Fu);
  u &= 0x1F00F;
  EXPECT_EQ(u.get(), 0x1700Fu);
  u ^= 0xF;
  EXPECT_EQ(u.get(), 0x17000u);
  u <<= 8;
  EXPECT_EQ(u.get(), 0x1700000u);
  u >>= 4;
  EXPECT_EQ(u.get(), 0x170000u);
  EXPECT_EQ(BytesOf(u), (std::array<uint8_t, 4>{0x00, 0x17, 0x00, 0x00}));

  be_u16 counter = 0x00FF;
  // The prefix forms return the field, hence the get(); the postfix forms return the old value as
  // a plain integer. The counter goes from 0xFF to 0x100 and 0x101, then back down to 0xFF.
  EXPECT_EQ((++counter).get(), 0x0100);
  EXPECT_EQ(counter++, 0x0100);
  EXPECT_EQ(counter.get(), 0x0101);
  EXPECT_EQ(counter--, 0x0101);
  EXPECT_EQ((--counter).get(), 0x00FF);
  EXPECT_EQ(BytesOf(counter), (std::array<uint8_t, 2>{0x00, 0xFF}));

  be_i16 balance = 1;
  // Going below zero checks that the signed type is kept through the read, the subtraction and the
  // store.
  balance -= 2;
  EXPECT_EQ(balance.get(), -1);
  EXPECT_EQ(BytesOf(balance), (std::array<uint8_t, 2>{0xFF, 0xFF}));

  be_f32 scale = 1.5f;
  // 1.5 * 2 + 0.5 = 3.5, whose float pattern is 0x40600000.
  scale *= 2.0f;
  scale += 0.5f;
  EXPECT_EQ(scale.get(), 3.5f);
  EXPECT_EQ(BytesOf(scale), (std::array<uint8_t, 4>{0x40, 0x60, 0x00, 0x00}));
}

// Built at compile time, where the store takes its own path.
struct ConstantRecord {
  be_u16 id;
  be_f32 scale;
  be_i32 offset;
  be_f64 weight;
  be_u64 mask;
};
// Being constexpr, the record forces the stores into constant evaluation; a store that could not
// run there would fail to compile.
constexpr ConstantRecord kConstant{0xBEEF, 0.5f, -3, -2.0, 0x0102030405060708};

TEST(BeTest, ConstexprValuesHoldTheBigEndianBytes) {
  EXPECT_EQ(BytesOf(kConstant.id), (std::array<uint8_t, 2>{0xBE, 0xEF}));
  EXPECT_EQ(BytesOf(kConstant.scale), (std::array<uint8_t, 4>{0x3F, 0x00, 0x00, 0x00}));
  EXPECT_EQ(BytesOf(kConstant.offset), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFD}));
  EXPECT_EQ(BytesOf(kConstant.weight), (std::array<uint8_t, 8>{0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(BytesOf(kConstant.mask), (std::array<uint8_t, 8>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
  // The compile-time and the run-time store agree.
  EXPECT_EQ(kConstant.scale.get(), 0.5f);
  EXPECT_EQ(kConstant.weight.get(), -2.0);
}

// A guest record as an area declares one: fields at their documented offsets,
// including ones the host would align differently.
struct TaskNode {
  be_u32 flags;
  be_u16 kind;
  // The fields need no alignment, so the compiler adds no gap of its own. Without these two bytes
  // speed would start at 0x06 instead of 0x08.
  uint8_t pad_06[2];
  be_f32 speed;
  GuestPtr<TaskNode> next;
  be_u64 stamp;
  be_u8 state;
  // An 8-byte double at the odd offset 0x19, ending at 0x21. The record has no padding at its
  // tail, so its size is odd as well.
  be_f64 weight;
};
KORVEND_RECORD_SIZE(TaskNode, 0x21);
KORVEND_FIELD_AT(TaskNode, flags, 0x00);
KORVEND_FIELD_AT(TaskNode, kind, 0x04);
KORVEND_FIELD_AT(TaskNode, speed, 0x08);
KORVEND_FIELD_AT(TaskNode, next, 0x0C);
KORVEND_FIELD_AT(TaskNode, stamp, 0x10);
KORVEND_FIELD_AT(TaskNode, state, 0x18);
KORVEND_FIELD_AT(TaskNode, weight, 0x19);

class GuestRecordTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
};

TEST_F(GuestRecordTest, FieldsLandAtTheirOffsetsInGuestOrder) {
  // The braces zero the padding bytes too, which lets the comparison below cover all 33 bytes.
  TaskNode node{};
  node.flags = 0x80000001;
  node.kind = 7;
  node.speed = 1.0f;
  node.next = GuestPtr<TaskNode>(0x82591A20);
  node.stamp = 0x1122334455667788;
  node.state = 3;
  node.weight = -2.0;
  const uint8_t expected[sizeof(TaskNode)] = {
      0x80, 0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x82, 0x59, 0x1A, 0x20, 0x11,
      0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x03, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  };
  EXPECT_EQ(std::memcmp(&node, expected, sizeof(TaskNode)), 0);
}

TEST_F(GuestRecordTest, GuestPtrFollowsRecordsInGuestMemoryOnBothSidesOfThePhysicalWindow) {
  // The two addresses lie far apart, so the translation between guest and host has to work in both
  // regions and in both directions.
  constexpr uint32_t kLow = 0x40000100;
  constexpr uint32_t kHigh = 0xE0000200;
  vela::GuestMemory::Commit(kLow, sizeof(TaskNode), "low node");
  vela::GuestMemory::Commit(kHigh, sizeof(TaskNode), "high node");

  TaskNode* low = GuestRecord<TaskNode>(kLow);
  TaskNode* high = GuestRecord<TaskNode>(kHigh);
  EXPECT_EQ(GuestPtrTo(low).address(), kLow);
  EXPECT_EQ(GuestPtrTo(high).address(), kHigh);
  EXPECT_EQ(GuestPtrTo<TaskNode>(nullptr).address(), 0u);

  low->next = GuestPtrTo(high);
  high->kind = 42;
  // The link is stored as a 32-bit guest address and translated back to a host pointer on each
  // access.
  EXPECT_EQ(low->next->kind.get(), 42);
  EXPECT_EQ(&*low->next, high);
  // Nothing has written this link, so the check relies on newly committed memory reading as zero.
  EXPECT_FALSE(high->next);
  EXPECT_EQ(high->next.get(), nullptr);

  // The records start inside a page, so the address is rounded down to its 4 KiB boundary:
  // 0x40000100 becomes 0x40000000.
  vela::GuestMemory::Decommit(kLow & ~0xFFFu, 0x1000);
  vela::GuestMemory::Decommit(kHigh & ~0xFFFu, 0x1000);
}

}  // namespace
}  // namespace korvend
