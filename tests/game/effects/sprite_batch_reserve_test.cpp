// The live batch's reservations: vertices with their stream pointers and the
// capacity rule, the index cursor over the two halves of the index array,
// and the program pair a material picks.

#include "game/effects/sprite_batch_reserve.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

// Compared as a whole, line break included, so a refusal has to print exactly this once.
constexpr char kOverflow[] = "sprite batch: vertex buffer overflow\n";

class SpriteBatchReserveTest : public SpriteBatchFixture {
 protected:
  // Reserves with stderr captured; the text written beside the result.
  std::pair<int32_t, std::string> Reserve(uint32_t destination, int32_t count) {
    // The capture spans a single call, so an empty string proves that the reservation itself was
    // silent.
    testing::internal::CaptureStderr();
    const int32_t first = ReserveBatchVertices(destination, count);
    return {first, testing::internal::GetCapturedStderr()};
  }
  uint32_t Destination() { return Physical(sizeof(BatchStreams)); }
};

TEST_F(SpriteBatchReserveTest, ReservationsFollowTheCapacityRuleAndNameTheCurrentSet) {
  const uint32_t out = Destination();
  BatchStreams& streams = *GuestRecord<BatchStreams>(out);

  // The return value is the index of the first reserved vertex, that is, the count before the
  // call. Two calls for 10 and 6 give 0 and 10, and the position pointer moves on by 10 x 12 = 120
  // bytes.
  EXPECT_EQ(Reserve(out, 10), (std::pair<int32_t, std::string>{0, ""}));
  EXPECT_EQ(Reserve(out, 6), (std::pair<int32_t, std::string>{10, ""}));
  EXPECT_EQ(streams.position.get(), StreamWord(0, 0) + 12 * 10) << "the second range starts 12 x n bytes on";
  EXPECT_EQ(streams.texcoord0.get(), StreamWord(0, 1) + 8 * 10);
  EXPECT_EQ(streams.texcoord1.get(), StreamWord(0, 2) + 8 * 10);
  EXPECT_EQ(streams.colour.get(), StreamWord(0, 3) + 16 * 10);
  EXPECT_EQ(streams.normal.get(), StreamWord(0, 4) + 12 * 10);
  EXPECT_EQ(streams.attribute.get(), StreamWord(0, 5) + 12 * 10);

  // Changing the set by hand does not touch the vertex count, so numbering goes on at 16, now
  // measured from set 1's blocks.
  Batch().set = 1;
  EXPECT_EQ(Reserve(out, 1).first, 16);
  EXPECT_EQ(streams.position.get(), StreamWord(1, 0) + 12 * 16) << "set 1's streams";
  EXPECT_EQ(streams.attribute.get(), StreamWord(1, 5) + 12 * 16);

  // A marker that no reservation would produce. It has to survive both the call without a
  // destination and the refused one, whose end would be 21 - 30 = -9.
  streams.position = 0xABCDu;
  EXPECT_EQ(Reserve(0, 4).first, 17) << "destination 0 still reserves";
  EXPECT_EQ(Batch().vertex_count, 21);
  EXPECT_EQ(Reserve(out, -30), (std::pair<int32_t, std::string>{-1, kOverflow})) << "a negative end";
  EXPECT_EQ(streams.position.get(), 0xABCDu) << "a refusal writes nothing";

  // The end of a range must stay below the capacity of 128,000, not reach it. 127990 + 10 = 128000
  // is refused, while 127990 + 9 = 127999 is accepted.
  Batch().vertex_count = 127990;
  EXPECT_EQ(Reserve(out, 10), (std::pair<int32_t, std::string>{-1, kOverflow}));
  EXPECT_EQ(Batch().vertex_count, 127990) << "refused whole";
  EXPECT_EQ(Reserve(out, 9), (std::pair<int32_t, std::string>{127990, ""}));
  EXPECT_EQ(Batch().vertex_count, 127999);
  // The sum of the two values does not fit in 32 signed bits, so the bounds check may not rely on
  // a plain 32-bit addition.
  Batch().vertex_count = 0x7FFFFFF0;
  EXPECT_EQ(Reserve(out, 0x7FFFFFF0).first, -1) << "no wrap-around";
  // Here the end, -5 + 10 = 5, would pass on its own. The start has to be checked as well.
  Batch().vertex_count = -5;
  EXPECT_EQ(Reserve(out, 10).first, -1) << "a count gone negative hands out no pointers before the stream";

  SpriteBatchExit(record_);
  EXPECT_EQ(Reserve(out, 4), (std::pair<int32_t, std::string>{-1, ""})) << "no record: no message";
}

TEST_F(SpriteBatchReserveTest, TheCursorStaysInsideItsSetsHalfOfTheIndexArray) {
  const uint32_t array = gSpriteBatchIndices.address();
  EXPECT_EQ(GetBatchCursor(), array);
  // The cursor counts 16-bit indices, so advancing by 6 moves the address by 12 bytes.
  AdvanceBatchCursor(6);
  EXPECT_EQ(GetBatchCursor(), array + 12);
  Batch().set = 1;
  // The index count is relative to the current set's half, so it restarts at 0 when the set
  // changes.
  Batch().index_count = 0;
  EXPECT_EQ(GetBatchCursor(), array + 256000) << "set 1 starts at element 128,000";
  EXPECT_EQ(BatchCursorRoom(), 128000);

  // 127,998 leaves room for two more. Advancing by 5 would reach 128,003, so the count is held at
  // 128,000 and a warning is logged; the next attempt in the same frame is held silently.
  AdvanceBatchCursor(127998);
  EXPECT_EQ(GetBatchCursor(), array + 256000 + 2 * 127998);
  AdvanceBatchCursor(5);
  EXPECT_EQ(Batch().index_count, 128000) << "the cursor stops at the set's end";
  EXPECT_EQ(GetBatchCursor(), 0u) << "a used-up set has no cursor";
  EXPECT_EQ(BatchCursorRoom(), 0);
  AdvanceBatchCursor(5);
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 1u) << "once a frame";
  // The warning is limited by the frame counter, so a new value allows one more. Going back from
  // 128,000 by 200,000 would give -72,000, which is held at 0.
  Batch().frame_counter = Batch().frame_counter + 1;
  AdvanceBatchCursor(-200000);
  EXPECT_EQ(Batch().index_count, 0) << "nor before its start";
  EXPECT_EQ(log_.Texts("effects", spdlog::level::warn).size(), 2u);

  SpriteBatchExit(record_);
  EXPECT_EQ(GetBatchCursor(), 0u);
  EXPECT_EQ(BatchCursorRoom(), 0);
  // There is nothing left to compare here; the call just has to return without a record to write
  // to.
  AdvanceBatchCursor(6);
}

// In these cases bit 28 is looked at first. With it set, bit 31 chooses pair 1 over pair 0, and
// bit 30 has no effect, as 0x50000000 shows. With it clear, bit 30 selects pair 2 whether or not
// bit 31 is set, and no bit at all gives pair 0.
TEST_F(SpriteBatchReserveTest, TheMaterialsFlagsPickTheProgramPair) {
  const uint32_t command = Physical(sizeof(SpriteBatchCommand));
  const uint32_t material = Physical(sizeof(EffectEntryValue));
  struct Case {
    uint32_t flags;
    uint32_t pair;
  } cases[] = {{0x10000000, 0}, {0x90000000, 1}, {0x40000000, 2}, {0x50000000, 0}, {0, 0}, {0xC0000000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    GuestRecord<EffectEntryValue>(material)->flags = c.flags;
    EXPECT_EQ(SetBatchCommandMaterial(command, material), 1u);
    const SpriteBatchCommand& out = *GuestRecord<SpriteBatchCommand>(command);
    EXPECT_EQ(out.material.get(), material);
    EXPECT_EQ(out.vertex_program.get(), 10 + c.pair);
    EXPECT_EQ(out.fragment_program.get(), 20 + c.pair);
  }
  // A null command or a null material returns 0. The last check sees the material stored by the
  // loop, so the refusal did not clear it.
  EXPECT_EQ(SetBatchCommandMaterial(0, material), 0u);
  EXPECT_EQ(SetBatchCommandMaterial(command, 0), 0u);
  EXPECT_EQ(GuestRecord<SpriteBatchCommand>(command)->material.get(), material) << "nothing written";
}

}  // namespace
}  // namespace korvend::effects::test
