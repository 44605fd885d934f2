// Insert connections: the two nodes and their internal link, attaching and
// detaching an insert, calls passing through, and destruction.

#include "soundengine/objects/insert_connection.h"
#include "soundengine/objects/objects_constants.h"
#include "tests/soundengine/mix_fixture.h"

namespace korvend::soundengine::test {
namespace {

// An insert that counts the calls it passes on to its held link's target.
struct TestInsert {
  // Stays first because Object(insert) reads the insert's own address as an EngineObject, so the
  // table pointer and the list of held links must begin at offset zero.
  EngineObject header;
  be_u32 outgoing;
  be_u32 incoming;
  be_u32 calls;
};

// The call is counted before it is forwarded, so the count rises even when the held link has no
// source. The forward's result is returned unchanged, which lets a test see 0 once the target is
// gone.
uint32_t PassThroughTestInsert(uint32_t insert, uint32_t block) {
  GuestRecord<TestInsert>(insert)->calls = GuestRecord<TestInsert>(insert)->calls + 1u;
  return ForwardToHeldTarget(insert, block, 0, 0, 0, 0, 0, 0);
}
// Answers the link's own address, not the object behind it. NewInsert puts this function in slot 1
// of the insert's table and the incoming one in slot 2.
uint32_t TestInsertOutgoing(uint32_t insert) { return GuestRecord<TestInsert>(insert)->outgoing; }
uint32_t TestInsertIncoming(uint32_t insert) { return GuestRecord<TestInsert>(insert)->incoming; }

constexpr GuestFunctionDef kInsertTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource),      GUEST_FUNCTION(CountedAllocate),    GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(PassThroughTestInsert), GUEST_FUNCTION(TestInsertOutgoing), GUEST_FUNCTION(TestInsertIncoming)};

class InsertConnectionTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kInsertTestFunctions); }
  static InsertConnection& Connection(uint32_t c) { return *GuestRecord<InsertConnection>(c); }
  static EngineObject& Object(uint32_t o) { return *GuestRecord<EngineObject>(o); }
  static EngineLink& Link(uint32_t l) { return *GuestRecord<EngineLink>(l); }
  static TestInsert& Insert(uint32_t i) { return *GuestRecord<TestInsert>(i); }

  // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
  // creation is recorded, but the caller still goes on with 0.
  uint32_t NewConnection() {
    const uint32_t connection = CreateInsertConnection(heap_, 0);
    EXPECT_NE(connection, 0u);
    return connection;
  }
  // The table and the record come from Scratch, but both links come from heap_. A test that
  // compares HeapUsed must therefore create its insert before it takes the first reading.
  uint32_t NewInsert() {
    const uint32_t table = Scratch(12);
    GuestRecord<be_u32>(table)[0] = GuestAddressOf<&PassThroughTestInsert>();
    GuestRecord<be_u32>(table)[1] = GuestAddressOf<&TestInsertOutgoing>();
    GuestRecord<be_u32>(table)[2] = GuestAddressOf<&TestInsertIncoming>();
    const uint32_t insert = Scratch(sizeof(TestInsert));
    TestInsert& i = Insert(insert);
    i.header.table = table;
    i.header.allocator = heap_;
    i.outgoing = AllocEngineLink(heap_);
    // The insert holds this link itself, with no source yet; attaching fills in the connection's
    // target node as the source.
    PushHeldLink(insert, i.outgoing);
    i.incoming = AllocEngineLink(heap_);
    // The mirror case: the insert is already the source, and no object holds the link until
    // attaching puts it in the holder node's inputs.
    Link(i.incoming).source = insert;
    return insert;
  }
  // The direct state: the holder-side node holds only the internal link,
  // which is the only link targeting the target-side node.
  static void ExpectDirect(uint32_t connection) {
    const InsertConnection& c = Connection(connection);
    EXPECT_EQ(c.insert, 0u);
    EXPECT_EQ(Object(c.holderNode).inputs, c.internalLink);
    EXPECT_EQ(Link(c.internalLink).nextInput, 0u);
    EXPECT_EQ(Object(c.targetNode).outputs, c.internalLink);
    EXPECT_EQ(Link(c.internalLink).nextOutput, 0u);
    EXPECT_EQ(Link(c.internalLink).source, c.targetNode);
  }
  // A consumer holding a link to the connection, which holds one to a
  // test source: the consumer's call of its held target.
  uint32_t Chain(uint32_t connection, uint32_t source) {
    // The object that answers calls comes first and the holder second. The two links leave a call
    // path from the consumer through the holder node, the internal link and the target node to the
    // source.
    LinkEngineObjects(source, connection);
    const uint32_t consumer = Scratch(sizeof(EngineObject));
    LinkEngineObjects(connection, consumer);
    return consumer;
  }
  static void CallThrough(uint32_t consumer, uint32_t block) {
    // Follows the first held link to its source and calls slot 0 there, the same slot in which
    // NewInsert places its pass-through function.
    CallVirtual<uint32_t>(Link(Object(consumer).inputs).source, 0, block);
  }
};

TEST_F(InsertConnectionTest, ANewConnectionJoinsItsNodesAndRedirectsBothLists) {
  const uint32_t connection = NewConnection();
  const InsertConnection& c = Connection(connection);
  // The sides cross over: links the connection holds as inputs belong to the target node, and
  // links that others hold to it belong to the holder node.
  EXPECT_EQ(c.header.inputsRedirect, c.targetNode);
  EXPECT_EQ(c.header.outputsRedirect, c.holderNode);
  // Names are compared as guest addresses, so a node carrying a copy of the same text would not
  // pass.
  EXPECT_EQ(Object(c.targetNode).name, kNameInsertTargetNode.address());
  EXPECT_EQ(Object(c.holderNode).name, kNameInsertHolderNode.address());
  ExpectDirect(connection);
}

TEST_F(InsertConnectionTest, AttachThenDetachRestoresTheLists) {
  const uint32_t connection = NewConnection();
  const uint32_t insert = NewInsert();
  ASSERT_EQ(AttachInsert(connection, insert), 1u);
  const InsertConnection& c = Connection(connection);
  EXPECT_EQ(c.insert, insert);
  // Both lists now start with the insert's links instead of the internal one, so a call runs from
  // the holder node to the insert and on to the target node.
  EXPECT_EQ(Object(c.holderNode).inputs, Insert(insert).incoming);
  EXPECT_EQ(Object(c.targetNode).outputs, Insert(insert).outgoing);
  EXPECT_EQ(Link(Insert(insert).outgoing).source, c.targetNode);
  DetachInsert(connection, insert);
  ExpectDirect(connection);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(InsertConnectionTest, RefusedAttachesAndForeignDetachesChangeNothing) {
  const uint32_t connection = NewConnection();
  const uint32_t insert = NewInsert();
  const uint32_t other = NewInsert();
  EXPECT_EQ(AttachInsert(connection, 0), 0u);
  ExpectDirect(connection);
  DetachInsert(connection, other);  // nothing attached
  ExpectDirect(connection);
  ASSERT_EQ(AttachInsert(connection, insert), 1u);
  EXPECT_EQ(AttachInsert(connection, other), 0u);
  DetachInsert(connection, other);
  DetachInsert(connection, 0);
  EXPECT_EQ(Connection(connection).insert, insert);
  EXPECT_EQ(Object(Connection(connection).holderNode).inputs, Insert(insert).incoming);
  const std::vector<std::string> texts = ReportTexts();
  // Only the null attach, the second attach and the null detach report. The two detaches of an
  // insert that is not attached are silent, so five refused calls give three texts.
  ASSERT_EQ(texts.size(), 3u);
  // A match at position 0 means the report starts with this text; more may follow it. The second
  // report is compared whole.
  EXPECT_EQ(texts[0].rfind(Text(kTextAttachNullInsert), 0), 0u) << texts[0];
  EXPECT_EQ(texts[1], Text(kTextInsertAlreadyAttached));
  EXPECT_EQ(texts[2].rfind(Text(kTextDetachNullInsert), 0), 0u) << texts[2];
}

TEST_F(InsertConnectionTest, ACallPassesFromTheHolderToTheTargetAndThroughAnAttachedInsert) {
  const uint32_t connection = NewConnection();
  const uint32_t source = SourceOf(2, 0b11, 0.5f);
  const uint32_t consumer = Chain(connection, source);
  const uint32_t block = OutBlock(2);
  CallThrough(consumer, block);
  EXPECT_EQ(Source(source).renders, 1u);
  EXPECT_TRUE(Holds(block, 1, 1.0f, 0, kPrivateBlockFrames));
  const uint32_t insert = NewInsert();
  ASSERT_EQ(AttachInsert(connection, insert), 1u);
  CallThrough(consumer, block);
  EXPECT_EQ(Insert(insert).calls, 1u);
  EXPECT_EQ(Source(source).renders, 2u);
  DetachInsert(connection, insert);
  CallThrough(consumer, block);
  // The count stays at 1 while the source goes on to 3, so the detached insert is bypassed and the
  // chain still works.
  EXPECT_EQ(Insert(insert).calls, 1u);
  EXPECT_EQ(Source(source).renders, 3u);
}

TEST_F(InsertConnectionTest, DestroyingAnUnlinkedConnectionFreesEveryPart) {
  const int32_t before = HeapUsed();
  DestroyInsertConnection(NewConnection());
  DestroyInsertConnection(0);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(InsertConnectionTest, ACreationRefusedAtAnyStepLeavesNothingAllocated) {
  // Each round refuses a later allocation and expects creation to fail, so a creation that made
  // fewer than four requests would fail the last round.
  for (uint32_t refuse = 1; refuse <= 4; ++refuse) {
    const int32_t before = HeapUsed();
    // The refusal is counted from here, so without the reset the requests of earlier rounds would
    // shift which step is refused.
    Counting().requests = 0u;
    Counting().refuseAt = refuse;
    gSeenReports.clear();
    EXPECT_EQ(CreateInsertConnection(counting_, 0), 0u) << refuse;
    EXPECT_EQ(HeapUsed(), before) << refuse;
    EXPECT_EQ(gSeenReports.size(), 1u) << refuse;
  }
}

TEST_F(InsertConnectionTest, DestroyingWithAnInsertAttachedTakesItOutFirst) {
  // Created before the heap reading because its two links outlive the connection and would
  // otherwise show up as a difference.
  const uint32_t insert = NewInsert();
  const int32_t before = HeapUsed();
  const uint32_t connection = NewConnection();
  ASSERT_EQ(AttachInsert(connection, insert), 1u);
  DestroyInsertConnection(connection);
  EXPECT_EQ(HeapUsed(), before) << "the internal link and both nodes are freed, the insert's links kept";
  EXPECT_EQ(Link(Insert(insert).outgoing).source, 0u) << "its target node is gone";
  EXPECT_EQ(Object(insert).inputs, Insert(insert).outgoing) << "the insert still holds its link";
  EXPECT_EQ(Link(Insert(insert).outgoing).nextOutput, 0u);
  EXPECT_EQ(Link(Insert(insert).incoming).nextInput, 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(insert, 0, OutBlock(2)), 0u) << "a call reaches nothing";
}

}  // namespace
}  // namespace korvend::soundengine::test
