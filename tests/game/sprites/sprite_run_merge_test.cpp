/*
 * Exercises two passes that shorten a sprite list by folding records together, and the index
 * cursor that the second pass writes through. The first pass appends the matrices of later
 * matching records to an earlier leader, while the second gives neighbouring vertex batches of one
 * key a shared index block. Each merge test prepares numbered records, links them in a chosen
 * order, runs one pass and reads back the surviving order and the survivors' counts. The node pool
 * and the batch statics are global, so what one step changes there is seen by the next one in the
 * same test.
 */
#include "game/sprites/sprite_run_merge.h"

#include "tests/game/sprites/sprite_list_fixture.h"

namespace korvend::sprites::test {
namespace {

// Serves as the element of kind-1 records and as the key of quads; the merge tests only need it to
// be equal or different between records.
constexpr uint32_t kKey = 0x82001234;

// Builds lists for the merge that gathers matrices under a leader, with records of kind 0 and kind
// 1.
class SpriteVertexRunTest : public SpriteListFixture {
 protected:
  // A kind-1 record of the shared key holding `matrices` matrices.
  static SpriteRecord& Element(int32_t i, int32_t matrices) {
    SpriteRecord& record = Prepare(i, kSpriteKindElement);
    record.payload.instance.element = kKey;
    record.payload.instance.param = -1;
    record.instance_count = matrices;
    // Tags each matrix with its origin: matrix m of record i carries 100 * i + m, so 500 can only
    // be the first matrix of record 5.
    for (int32_t m = 0; m < matrices; ++m) record.matrices[m][1] = static_cast<float>(100 * i + m);
    return record;
  }
  // A kind-0 record of an element record whose list count is `lists`.
  SpriteRecord& DisplayLists(int32_t i, int32_t matrices, int32_t lists) {
    // Allocated once and shared, so all kind-0 records of a test name the same element. Each call
    // overwrites its list count, so records meant to merge must be given the same one.
    if (!element_) element_ = Allocate(sizeof(SpriteElementRecord));
    GuestRecord<SpriteElementRecord>(element_)->list_count = lists;
    SpriteRecord& record = Prepare(i, kSpriteKindDisplayLists);
    record.payload.display_list.display_lists = element_;
    record.instance_count = matrices;
    return record;
  }
  static bool NodeUsed(int32_t node) {
    // One bit for each node in 32-bit words: node 37 is bit 5 of word 1.
    return (gSpriteNodePool->bitmap[node >> 5] & (1u << (node & 31))) != 0u;
  }

  uint32_t element_ = 0;
};

TEST_F(SpriteVertexRunTest, FollowersMergeWhileTheirMatricesFit) {
  SpriteRecord& leader = Element(0, 3);
  Element(1, 3);
  Element(2, 3);  // 6 + 3 would pass the eight matrices
  Link(List(), {0, 1, 2});

  EXPECT_EQ(SpriteMergeVertexRuns(List()), 1);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(List()->count, 2);
  EXPECT_EQ(leader.instance_count, 6);
  // instance_word adds up along with the matrices: one from the leader and one from the follower.
  EXPECT_EQ(leader.instance_word, 2);
  // The follower's matrices come after the leader's own three, in their old order.
  for (int32_t m = 0; m < 3; ++m) EXPECT_EQ(leader.matrices[3 + m][1], static_cast<float>(100 + m));
  EXPECT_EQ(Record(1).instance_count, 0);
  EXPECT_EQ(Record(1).instance_word, 0);
  EXPECT_FALSE(NodeUsed(1)) << "the merged record's node went back to the pool";
  EXPECT_TRUE(NodeUsed(2));
  EXPECT_EQ(Record(2).instance_count, 3) << "left alone";
}

TEST_F(SpriteVertexRunTest, AnyLaterRecordJoinsPastOthers) {
  Element(0, 1);
  // A record of another kind stays where it is and does not stop the leader's search, unlike in
  // the quad merge.
  Prepare(1, kSpriteKindVertexBatch);
  Element(2, 1);
  Link(List(), {0, 1, 2});
  EXPECT_EQ(SpriteMergeVertexRuns(List()), 1);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1}));
}

TEST_F(SpriteVertexRunTest, DifferencesAndHooksKeepRecordsApart) {
  struct Case {
    const char* name;
    void (*change)(SpriteRecord& leader, SpriteRecord& other);
  };
  // Each case changes one thing in two records that would otherwise fit together with 1 + 1
  // matrices. A hook on either side is enough to prevent the merge, because a merged record could
  // no longer run it around just its own sprite.
  const Case cases[] = {
      {"draw bits", [](SpriteRecord&, SpriteRecord& o) { o.draw_bits = 2u; }},
      {"context", [](SpriteRecord&, SpriteRecord& o) { o.context = 7u; }},
      {"bank mode", [](SpriteRecord&, SpriteRecord& o) { o.bank_mode = 1; }},
      {"pass mask", [](SpriteRecord&, SpriteRecord& o) { o.pass_mask = 3u; }},
      {"element", [](SpriteRecord&, SpriteRecord& o) { o.payload.instance.element = kKey + 4; }},
      {"parameter word", [](SpriteRecord&, SpriteRecord& o) { o.payload.instance.param = 5; }},
      {"leader's before hook", [](SpriteRecord& l, SpriteRecord&) { l.pre_draw_hook = 0x82100000u; }},
      {"leader's after hook", [](SpriteRecord& l, SpriteRecord&) { l.post_draw_hook = 0x82100000u; }},
      {"follower's before hook", [](SpriteRecord&, SpriteRecord& o) { o.pre_draw_hook = 0x82100000u; }},
      {"follower's after hook", [](SpriteRecord&, SpriteRecord& o) { o.post_draw_hook = 0x82100000u; }},
  };
  for (const Case& c : cases) {
    SpriteResetDrawParams();
    // C++ leaves the order of the two Element calls open, which is harmless here since they
    // prepare different records.
    c.change(Element(0, 1), Element(1, 1));
    Link(List(), {0, 1});
    EXPECT_EQ(SpriteMergeVertexRuns(List()), 0) << c.name;
    EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1})) << c.name;
  }
}

TEST_F(SpriteVertexRunTest, EmptyFollowerLeavesWithoutCounting) {
  Element(0, 1);
  Element(1, 1).instance_word = 0;
  Link(List(), {0, 1});
  // The result counts merges only, and this follower was just dropped: its instance_word is 0, and
  // the leader gains no matrix from it.
  EXPECT_EQ(SpriteMergeVertexRuns(List()), 0);
  EXPECT_EQ(Order(List()), std::vector<int32_t>{0});
  EXPECT_EQ(Record(0).instance_count, 1);
}

TEST_F(SpriteVertexRunTest, EachRecordGoesToTheFirstEarlierLeaderWithRoom) {
  Element(0, 8);  // full from the start
  SpriteRecord& second = Element(1, 3);
  Element(2, 3);
  Element(3, 1).instance_word = 0;  // dropped by the full leader
  Element(4, 3);                    // 6 + 3 does not fit: a leader of its own
  Element(5, 2);                    // fills the second leader
  Link(List(), {0, 1, 2, 3, 4, 5});

  // Records 2 and 5 are the two merges. Record 1 grows from 3 to 6 and then to 8, while the
  // dropped record 3 is not counted.
  EXPECT_EQ(SpriteMergeVertexRuns(List()), 2);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1, 4}));
  EXPECT_EQ(Record(0).instance_count, 8);
  EXPECT_EQ(second.instance_count, 8);
  EXPECT_EQ(second.instance_word, 3);
  EXPECT_EQ(second.matrices[6][1], 500.0f) << "the last record's matrices follow the second leader's";
  // Record 5 would have fitted here too, but the earlier leader was offered it first.
  EXPECT_EQ(Record(4).instance_count, 3);
}

TEST_F(SpriteVertexRunTest, RecordsThatNeverFitAllStay) {
  // With a list count of 1 the capacity is one matrix, so 1 + 1 is already too many and each
  // record becomes a leader in turn.
  for (int32_t i = 0; i < 6; ++i) DisplayLists(i, 1, 1);
  Link(List(), {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(SpriteMergeVertexRuns(List()), 0);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SpriteVertexRunTest, DisplayListCapacityComesFromTheElementAndStopsAtEight) {
  struct Case {
    int32_t lists, leader, follower;
    bool merged;
  };
  // The capacity is the smaller of the list count and eight. With 4 lists 2 + 2 fits and 3 + 2
  // does not; with 20 lists 5 + 3 = 8 fits and 6 + 3 = 9 does not.
  const Case cases[] = {{4, 2, 2, true}, {4, 3, 2, false}, {20, 6, 3, false}, {20, 5, 3, true}};
  for (const Case& c : cases) {
    SpriteResetDrawParams();
    DisplayLists(0, c.leader, c.lists);
    DisplayLists(1, c.follower, c.lists);
    Link(List(), {0, 1});
    EXPECT_EQ(SpriteMergeVertexRuns(List()), c.merged ? 1 : 0) << c.lists << ": " << c.leader << " + " << c.follower;
    EXPECT_EQ(Record(0).instance_count, c.merged ? c.leader + c.follower : c.leader);
  }
}

// Builds vertex-batch records and a live batch record of its own, from which the merge takes its
// index space.
class SpriteQuadRunTest : public SpriteListFixture {
 protected:
  void SetUp() override {
    SpriteListFixture::SetUp();
    batch_ = Allocate(sizeof(effects::SpriteBatchRecord));
    // The cursor functions find the batch record through this global, so without it they have
    // nowhere to write indices.
    effects::gSpriteBatchStatics->live_record = batch_;
  }
  effects::SpriteBatchRecord& Batch() { return *GuestRecord<effects::SpriteBatchRecord>(batch_); }

  // Four vertices, a whole quad, is the usual case; another count is passed to show that indices
  // follow the vertex count.
  static SpriteRecord& Quad(int32_t i, uint32_t key, uint32_t first_vertex, int32_t vertices = 4) {
    SpriteRecord& record = Prepare(i, kSpriteKindVertexBatch);
    record.payload.batch.key = key;
    record.payload.batch.first_vertex = first_vertex;
    record.payload.batch.vertex_count = vertices;
    return record;
  }
  // Guest indices are big-endian, so they are converted one by one into host values that can be
  // compared.
  static std::vector<uint16_t> Indices(uint32_t block, int32_t count) {
    std::vector<uint16_t> indices;
    for (int32_t k = 0; k < count; ++k) indices.push_back(GuestRecord<be_u16>(block)[k]);
    return indices;
  }

  uint32_t batch_ = 0;
};

TEST_F(SpriteQuadRunTest, QuadsOfOneKeyShareOneIndexBlock) {
  Batch().index_count = 10;
  // Read before the merge, which moves the cursor on: the run's block must begin where the cursor
  // stood.
  uint32_t cursor = effects::GetBatchCursor();
  SpriteRecord& run = Quad(0, kKey, 0);
  Quad(1, kKey, 4);
  Link(List(), {0, 1});

  EXPECT_EQ(SpriteMergeQuadRuns(List()), 1);
  EXPECT_EQ(run.payload.batch.index_block, cursor);
  EXPECT_EQ(Indices(cursor, 8), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(run.payload.batch.vertex_count, 8);
  // Eight indices were written for the two quads, so the count moves from 10 to 18.
  EXPECT_EQ(Batch().index_count, 18);
  EXPECT_EQ(Order(List()), std::vector<int32_t>{0});
}

TEST_F(SpriteQuadRunTest, RunsEndAtAnotherKeyOrKind) {
  Quad(0, kKey, 0);
  Quad(1, kKey, 4, 3);  // a vertex count other than four gives its own indices
  Quad(2, kKey + 1, 8);
  Quad(3, kKey + 1, 12);
  Prepare(4, kSpriteKindElement);
  Quad(5, kKey + 1, 16);
  Link(List(), {0, 1, 2, 3, 4, 5});

  // Counts runs, not merged records: one starts at record 0 and one at record 2. Record 4 ends the
  // second run, so record 5 stands alone despite its matching key, gets no index block and is not
  // counted.
  EXPECT_EQ(SpriteMergeQuadRuns(List()), 2);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 2, 4, 5}));
  EXPECT_EQ(Indices(Record(0).payload.batch.index_block, 7), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6}));
  // Indices start from each quad's first vertex, 8 and 12, and not from zero.
  EXPECT_EQ(Indices(Record(2).payload.batch.index_block, 8), (std::vector<uint16_t>{8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(Record(5).payload.batch.index_block, 0u);
  // Seven indices for the first run and eight for the second.
  EXPECT_EQ(Batch().index_count, 15);
}

TEST_F(SpriteQuadRunTest, NoSpaceOrAnIndexBlockLeavesTheRun) {
  Quad(0, kKey, 0);
  Quad(1, kKey, 4);
  Link(List(), {0, 1});
  effects::gSpriteBatchStatics->live_record = 0u;
  // Without a live record the cursor is 0, so the run is found but neither indexed nor shortened.
  EXPECT_EQ(SpriteMergeQuadRuns(List()), 1) << "the start counts";
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Record(0).payload.batch.index_block, 0u);
  EXPECT_EQ(Record(0).payload.batch.vertex_count, 4);

  effects::gSpriteBatchStatics->live_record = batch_;
  // A record that already has an index block keeps it and takes in no followers, even though index
  // space is available again.
  Record(0).payload.batch.index_block = 0x82001000u;
  EXPECT_EQ(SpriteMergeQuadRuns(List()), 1);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Batch().index_count, 0);
}

TEST_F(SpriteQuadRunTest, IndicesNeverPassTheEndOfTheSet) {
  Batch().set = 1u;
  // Six indices are left in the set. The first quad takes four, and the remaining two are too few
  // for the second.
  Batch().index_count = 128000 - 6;
  Quad(0, kKey, 0);
  Quad(1, kKey, 4);
  Link(List(), {0, 1});
  EXPECT_EQ(SpriteMergeQuadRuns(List()), 1);
  EXPECT_EQ(Order(List()), (std::vector<int32_t>{0, 1})) << "the second quad does not fit";
  EXPECT_EQ(Record(0).payload.batch.vertex_count, 4);
  // Only the first quad's four indices were taken: -6 + 4 = -2.
  EXPECT_EQ(Batch().index_count, 128000 - 2);
}

TEST_F(SpriteQuadRunTest, CursorFollowsTheSetAndRefusesAFullOne) {
  Batch().set = 1u;
  Batch().index_count = 10;
  // Indices take 2 bytes each and set 1 starts 128000 indices in, so the cursor stands at index
  // 128010, or byte 256020.
  EXPECT_EQ(effects::GetBatchCursor(), effects::gSpriteBatchIndices.address() + 2 * (128000 + 10));
  effects::AdvanceBatchCursor(6);
  EXPECT_EQ(Batch().index_count, 16);
  EXPECT_EQ(effects::BatchCursorRoom(), 128000 - 16);
  Batch().index_count = 128000;
  // A full set gives 0 and not the address just past its end, so callers must check for 0 before
  // they write.
  EXPECT_EQ(effects::GetBatchCursor(), 0u);
  EXPECT_EQ(effects::BatchCursorRoom(), 0);
  effects::gSpriteBatchStatics->live_record = 0u;
  EXPECT_EQ(effects::GetBatchCursor(), 0u);
  effects::AdvanceBatchCursor(6);
  // Batch() goes through batch_ and not the cleared global, so the old record can still be read to
  // show that it did not move.
  EXPECT_EQ(Batch().index_count, 128000) << "nothing without a live record";
}

}  // namespace
}  // namespace korvend::sprites::test
