// Payload lists: append, removal of the only, the first and walked nodes,
// and the refused cases.

#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/payload_list.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/heap_buffer.h"

namespace korvend::soundengine::test {
namespace {

// The list header sits in scratch memory and its nodes come from a small test heap. The one
// scratch word serves both directions: it carries the payload into an append and the following
// node out of a removal.
class PayloadListTest : public EngineTest {
 protected:
  PayloadListTest() : heap_buffer_(kHeapBytes), heap_(heap_buffer_.heap()) {
    *GuestRecord<PayloadList>(list_.address()) = PayloadList{0u, 0u, heap_, 2, 0u};
  }
  uint32_t Append(uint32_t payload) {
    *GuestRecord<be_u32>(word_.address()) = payload;
    // The payload is passed by address. The answer is 1 for an appended node and 0 for a refused
    // one.
    return AppendPayload(list_.address(), word_.address());
  }
  // Returns the node that followed the removed one, or 0 when there was none, which lets a walk
  // continue after a removal.
  uint32_t Remove(uint32_t node) {
    RemovePayloadNode(word_.address(), list_.address(), node);
    return *GuestRecord<be_u32>(word_.address());
  }
  const PayloadList& List() const { return *GuestRecord<PayloadList>(list_.address()); }
  static const PayloadNode& Node(uint32_t node) { return *GuestRecord<PayloadNode>(node); }
  // The payloads front to back, checking the back links on the way.
  std::vector<uint32_t> Payloads() const {
    std::vector<uint32_t> payloads;
    uint32_t previous = 0;
    // The old node is saved in previous before node moves on. After the loop previous is the last
    // node visited, or 0 for an empty list, and so must equal the list's last.
    for (uint32_t node = List().first; node != 0u; previous = node, node = Node(node).next) {
      EXPECT_EQ(Node(node).previous, previous);
      payloads.push_back(Node(node).payload);
    }
    EXPECT_EQ(List().last, previous);
    EXPECT_EQ(List().count, payloads.size());
    return payloads;
  }
  int32_t HeapUsed() const { return heap_buffer_.used(); }

  static constexpr int32_t kHeapBytes = 1024;
  // Has to stay declared before heap_, whose initialiser reads from it: members are initialised in
  // declaration order.
  HeapBuffer heap_buffer_;
  GuestStackScratch list_{sizeof(PayloadList)};
  GuestStackScratch word_{4};
  uint32_t heap_;
};

TEST_F(PayloadListTest, TheOnlyNodeComesAndGoes) {
  const int32_t before = HeapUsed();
  ASSERT_EQ(Append(0xA1u), 1u);
  EXPECT_EQ(List().first, List().last);
  EXPECT_EQ(List().count, 1u);
  EXPECT_EQ(Node(List().first).payload, 0xA1u);
  // The word right behind the node holds the heap it was allocated from.
  EXPECT_EQ(*GuestRecord<be_u32>(List().first + sizeof(PayloadNode)), heap_);
  EXPECT_EQ(Remove(List().first), 0u);
  EXPECT_EQ(List().first, 0u);
  EXPECT_EQ(List().last, 0u);
  EXPECT_EQ(List().count, 0u);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(PayloadListTest, RemovingTheFirstNodeMakesTheSecondTheFirst) {
  for (uint32_t payload : {1u, 2u, 3u}) Append(payload);
  // The link is read before the removal, because the node's memory then goes back to the heap.
  const uint32_t second = Node(List().first).next;
  EXPECT_EQ(Remove(List().first), second);
  EXPECT_EQ(List().first, second);
  EXPECT_EQ(Payloads(), (std::vector<uint32_t>{2u, 3u}));
}

TEST_F(PayloadListTest, AWalkRemovesAsItGoes) {
  for (uint32_t payload = 0; payload < 5; ++payload) Append(payload);
  std::vector<uint32_t> seen;
  // The predicate answers whether to remove. It must see the five payloads once and in order
  // although nodes vanish during the walk; only 2 stays.
  const uint32_t removed = RemovePayloadsWhere(list_.address(), [&seen](uint32_t payload) {
    seen.push_back(payload);
    return payload != 2u;
  });
  EXPECT_EQ(removed, 4u);
  EXPECT_EQ(seen, (std::vector<uint32_t>{0u, 1u, 2u, 3u, 4u}));
  EXPECT_EQ(Payloads(), std::vector<uint32_t>{2u});
  // An append straight after the walk checks that the list's last was kept right: 7 must land
  // behind 2, and remain when 2, now the first, is removed.
  Append(7u);
  EXPECT_EQ(RemovePayloadsWhere(list_.address(), [](uint32_t payload) { return payload == 2u; }), 1u);
  EXPECT_EQ(Payloads(), std::vector<uint32_t>{7u});
}

TEST_F(PayloadListTest, ANullNodeAnInconsistentListAndNoMemoryAreReported) {
  EXPECT_EQ(Remove(0u), 0u);
  // A first node without a last one contradicts itself, so the append must refuse and leave last
  // and count at 0. The address is no real node and is cleared again before the next appends.
  GuestRecord<PayloadList>(list_.address())->first = 0x1000u;
  EXPECT_EQ(Append(1u), 0u);
  EXPECT_EQ(List().last, 0u);
  EXPECT_EQ(List().count, 0u);
  GuestRecord<PayloadList>(list_.address())->first = 0u;
  // Appends until the heap is exhausted. The count must equal the successful calls, so the refused
  // append may not leave a half-linked node.
  uint32_t appended = 0;
  while (Append(9u) == 1u) ++appended;
  EXPECT_GT(appended, 0u);
  EXPECT_EQ(List().count, appended);
  // The out-of-memory report appends the name of result code -3 to its text; the comparison below
  // also fixes the order of the three reports.
  const std::string no_memory = Text(kTextPayloadNoMemory) + ": " + EngineTextAt(ResultCodeNameOf(-3));
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextPayloadRemoveNull), Text(kTextPayloadListInconsistent),
                                                     no_memory}));
}

}  // namespace
}  // namespace korvend::soundengine::test
