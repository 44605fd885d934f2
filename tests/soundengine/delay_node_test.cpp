// Delay buffers and the delay node: ring sizes, the feedback comb on
// channel 0, pass-through when not ready, creation and resizing.

#include "generated/default/guest_class.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/reverb_node.h"
#include "tests/soundengine/dsp_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::soundengine::test {
namespace {

// Exercises the ring buffer on its own and then inside a delay node that renders 128-frame blocks.
// Line makes a bare buffer record for the allocation tests, while NodeOf creates a node, sets its
// fields and resizes it, since the ring follows new settings only at a resize. Failures are
// provoked by oversized delays, by a heap that refuses ring allocations and by a heap too small
// for a node. Heap use before and after shows that nothing is left behind.
class DelayTest : public DspTest {
 protected:
  uint32_t Line(uint32_t minCapacity) {
    const uint32_t line = Scratch(sizeof(DelayBuffer));
    ConstructDelayBuffer(*GuestRecord<DelayBuffer>(line));
    GuestRecord<DelayBuffer>(line)->minCapacity = minCapacity;
    return line;
  }
  static DelayNode& Node(uint32_t node) { return *GuestRecord<DelayNode>(node); }
  // A node of `samples` samples at a rate of 1,000 (a time of n ms is n samples).
  uint32_t NodeOf(float samples, float feedback) {
    const uint32_t node = CreateDelayNode(heap_, 0);
    EXPECT_NE(node, 0u);
    Node(node).rate = 1000.0f;
    Node(node).delayTime = samples;
    Node(node).pendingParameter = feedback;
    EXPECT_EQ(ResizeDelayNode(node), 1u);
    return node;
  }
};

TEST_F(DelayTest, TheRingIsTheSmallestPowerOfTwoAboveTheDelay) {
  struct Case {
    uint32_t delay, minCapacity, capacity;
  };
  // The capacity must exceed the delay, not just equal it: in a ring of 1024, a delay of 1024
  // would wrap onto the slot being written. So 1023 fits in 1024 but 1024 needs 2048, and a delay
  // of 10 is raised to the minimum of 4096.
  for (const Case c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{1000, 1, 1024}, Case{1023, 1, 1024}, Case{1024, 1, 2048},
                       Case{10, 4096, 4096}}) {
    const uint32_t line = Line(c.minCapacity);
    ASSERT_EQ(AllocateDelayBuffer(line, heap_, kAllocKindHigh, c.delay), 1u);
    const DelayBuffer& d = *GuestRecord<DelayBuffer>(line);
    EXPECT_EQ(d.capacity, c.capacity) << c.delay;
    EXPECT_EQ(d.mask, c.capacity - 1) << c.delay;
    EXPECT_EQ(d.delay, c.delay);
    // The ring is aligned to the byte size of the minimum capacity, for example 16384 bytes for
    // 4096 samples of 4 bytes.
    EXPECT_EQ(d.buffer % (4 * c.minCapacity), 0u);
    for (uint32_t k = 0; k < c.capacity; ++k) ASSERT_EQ(float(GuestRecord<be_f32>(d.buffer)[k]), 0.0f);
  }
  // A new size replaces the ring; the destructor frees it.
  const uint32_t line = Line(1);
  const int32_t empty = HeapUsed();
  AllocateDelayBuffer(line, heap_, kAllocKindHigh, 100);
  const int32_t one = HeapUsed();
  AllocateDelayBuffer(line, heap_, kAllocKindHigh, 100);
  // Allocating the same size again leaves heap use unchanged, so the earlier ring was freed and
  // not leaked.
  EXPECT_EQ(HeapUsed(), one);
  // With flag 0 the ring is freed but the record stays, which is why its buffer field can still be
  // read below.
  EXPECT_EQ(DeleteDelayBuffer(line, 0), line);
  EXPECT_EQ(HeapUsed(), empty);
  EXPECT_EQ(GuestRecord<DelayBuffer>(line)->buffer, 0u);
}

TEST_F(DelayTest, RingsWhoseByteSizeWouldWrapAreRefusedLikeNoMemory) {
  // A delay of 1 << 29 needs 1 << 30 samples of 4 bytes, which is 1 << 32 bytes and would wrap to
  // 0 in 32 bits.
  for (const uint32_t delay : {1u << 29, 1u << 30, 0xFFFFFFFFu}) {
    gSeenReports.clear();
    const uint32_t line = Line(1);
    EXPECT_EQ(AllocateDelayBuffer(line, heap_, kAllocKindHigh, delay), 0u) << delay;
    EXPECT_EQ(GuestRecord<DelayBuffer>(line)->buffer, 0u);
    ASSERT_EQ(ReportTexts().size(), 1u);
    EXPECT_NE(ReportTexts()[0].find(Text(kTextDelayRingNoMemory)), std::string::npos);
  }
  const uint32_t node = NodeOf(10, 0.5f);
  Node(node).delayTime = 1e12f;  // saturates to the largest count
  EXPECT_EQ(ResizeDelayNode(node), 0u);
  // A refused resize leaves the node not ready, so rendering passes blocks through until a later
  // resize succeeds, as the one below does.
  EXPECT_EQ(Node(node).ready, 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextDelayNodeResize));
  Node(node).delayTime = std::numeric_limits<float>::quiet_NaN();  // 0 samples
  EXPECT_EQ(ResizeDelayNode(node), 1u);
  EXPECT_EQ(Node(node).delayLine.capacity, 1u);
}

TEST_F(DelayTest, SaturationKeepsTheLow32BitsOf64) {
  EXPECT_EQ(SaturatedLow32(100.7f), 100u);
  EXPECT_EQ(SaturatedLow32(std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(SaturatedLow32(1e30f), 0xFFFFFFFFu);
  // Above 2^32 only the low word remains: 2^32 + 8192 gives 8192. 1e30 instead saturates at the
  // 64-bit maximum, whose low word is all ones.
  EXPECT_EQ(SaturatedLow32(4294967296.0f + 8192.0f), 8192u);
  EXPECT_EQ(SaturatedLow32(-1.0f), 0xFFFFFFFFu);
}

TEST_F(DelayTest, AnImpulseComesBackEveryDelayScaledByTheFeedback) {
  const uint32_t node = NodeOf(100, 0.5f);
  EXPECT_EQ(float(Node(node).delayLine.feedbackGain), 0.5f);
  const uint32_t block = PrivateBlock();
  std::vector<float> out;
  for (int pass = 0; pass < 4; ++pass) {
    for (uint32_t k = 0; k < 128; ++k) Plane(block, 0)[k] = pass == 0 && k == 0 ? 1.0f : 0.0f;
    Block(block).channels = pass == 0 ? 1 : 0;  // silent after the first block
    // Later blocks arrive marked silent, yet the node must still mark channel 0 active because
    // echoes are coming out of the ring.
    Block(block).active[0] = pass == 0 ? 1 : 0;
    RenderDelayNode(node, block);
    EXPECT_EQ(Block(block).channels, 1u);
    EXPECT_EQ(Block(block).active[0], 1);
    for (uint32_t k = 0; k < 128; ++k) out.push_back(Plane(block, 0)[k]);
  }
  for (uint32_t k = 0; k < out.size(); ++k) {
    // The impulse itself is not passed on, so frame 0 is 0. Frame 100 is 1.0, frame 200 is 0.5 and
    // frame 500 is 0.0625. Powers of two are exact in a float, which allows the strict comparison.
    const float expected = k % 100 == 0 && k > 0 ? std::ldexp(1.0f, -int(k / 100 - 1)) : 0.0f;
    ASSERT_EQ(out[k], expected) << "frame " << k;
  }
}

TEST_F(DelayTest, ANodeThatIsNotReadyLeavesTheBlockAsItWas) {
  const uint32_t node = NodeOf(10, 0.5f);
  Node(node).ready = 0;
  const uint32_t block = PrivateBlock();
  // If the node rendered, the zeroed ring would replace the start of this ramp with silence, so a
  // missed ready check would show.
  for (uint32_t k = 0; k < 128; ++k) Plane(block, 0)[k] = float(k);
  Block(block).channels = 3;
  Block(block).active[2] = 1;
  std::vector<uint8_t> before(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(block) + 96 + 516);
  RenderDelayNode(node, block);
  EXPECT_EQ(std::memcmp(before.data(), GuestRecord<uint8_t>(block), before.size()), 0);
}

TEST_F(DelayTest, CreationResizesOnceAndAFailedFirstResizeCreatesNothing) {
  const int32_t empty = HeapUsed();
  const uint32_t node = CreateDelayNode(heap_, 0x4321);
  ASSERT_NE(node, 0u);
  EXPECT_EQ(Node(node).header.name, 0x4321u);
  EXPECT_EQ(Node(node).ready, 1u);
  EXPECT_EQ(Node(node).delayLine.capacity, 1u);
  EXPECT_EQ(Node(node).delayLine.minCapacity, 1u);
  EXPECT_EQ(float(Node(node).rate), 48000.0f);
  CallVirtual<uint32_t>(node, kNodeSlotDelete, 1u);
  EXPECT_EQ(HeapUsed(), empty);
  EXPECT_EQ(Passed(), 0u);
  // The node's own memory can still be allocated; it is the ring in the first resize that fails.
  // Heap use back at empty shows that the half-made node was freed.
  RefuseHighAllocations();
  EXPECT_EQ(CreateDelayNode(heap_, 0), 0u);
  EXPECT_EQ(HeapUsed(), empty);
  EXPECT_EQ(ReportTexts().back(), Text(kTextDelayNodeResize));
}

TEST_F(DelayTest, NoMemoryForANodeIsReportedAndCreatesNothing) {
  // 120 bytes are enough to set up the small heap but not to hold either node.
  const uint32_t tiny = CreateEngineHeapInBuffer(Scratch(128), 120);
  ASSERT_NE(tiny, 0u);
  EXPECT_EQ(CreateDelayNode(tiny, 0), 0u);
  EXPECT_EQ(CreateReverbNode(tiny, 0), 0u);
  const std::vector<std::string> texts = ReportTexts();
  ASSERT_EQ(texts.size(), 2u);
  // rfind from position 0 tests for a prefix, so a report may carry more after the fixed text.
  EXPECT_EQ(texts[0].rfind(Text(kTextDelayNodeNoMemory), 0), 0u);
  EXPECT_EQ(texts[1].rfind(Text(kTextReverbNodeNoMemory), 0), 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
