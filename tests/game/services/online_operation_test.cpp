// The online operation service on the scripted online backend: the read and
// write starters, the score submission's session and checks, the three
// leaderboard reads and their rows, failures, and the online layer as the
// running program meets it (nobody signed in online).

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/services/framed_block.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/online/online_read_steps.h"
#include "game/services/online/online_write_steps.h"
#include "generated/default/guest_pointer.h"
#include "platform/xam/content_package.h"
#include "platform/xam/online_backend.h"
#include "platform/xam/online_layer.h"
#include "platform/xam/user.h"
#include "platform/xapi/close_handle.h"
#include "tests/game/core/system_state_test_support.h"
#include "tests/support/scripted_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace korvend::services {
namespace {

using xam::OnlineCall;
using xam::ScriptedOnline;

// Tests add small offsets to this id to get further players who are not the signed-in one.
constexpr uint64_t kStranger = 0x0009000000000100ull;

// Each test starts a request through the service's public functions and then drives it with Frame
// until the service leaves the list. The scripted backend supplies the answers, and its log shows
// which calls were made.
class OnlineOperationTest : public core::testing_support::SystemStateTest {
 protected:
  // The system state comes first because the service is constructed on top of it and the sign-in
  // follows; TearDown undoes these in reverse order.
  void SetUp() override {
    SystemStateTest::SetUp();
    ConstructOnlineOperationService();
    korvend::test::SignInOnline();
  }
  void TearDown() override {
    korvend::test::LeaveOnline();
    SystemStateTest::TearDown();
  }
  static OnlineOperationService& Service() { return *gOnlineOperationService; }
  static uint32_t Address() { return gOnlineOperationService.address(); }
  static uint64_t Own() { return korvend::test::OwnXuid(); }
  static xam::ScriptedStatsRow Row(uint64_t xuid, uint32_t rank, int64_t rating, uint32_t attachment = 0) {
    return {xuid, rank, rating, "Row", 7, attachment};
  }
  // Frames until the service has ended (at most `most`); the states seen.
  static std::vector<uint32_t> RunToEnd(int most = 200) {
    std::vector<uint32_t> states;
    for (int i = 0; i < most && core::IsServiceListed(Address()); ++i) {
      // The state is sampled before each frame and repeats are folded, so the list holds the
      // states a frame began in. A state entered and left within one frame does not appear.
      if (states.empty() || states.back() != Service().state) states.push_back(Service().state);
      Frame();
    }
    EXPECT_FALSE(core::IsServiceListed(Address())) << "the operation ended";
    return states;
  }
  static uint8_t Success() {
    // The result byte lives on the guest heap because the service takes a guest address. It starts
    // as 0xEE, so a result that was never written reads as neither 0 nor 1.
    const uint32_t byte = core::OperatorNew(4);
    *GuestPtr<uint8_t>(byte) = 0xEE;
    EXPECT_EQ(GetOnlineOperationResult(byte), 1u);
    const uint8_t success = *GuestPtr<uint8_t>(byte);
    core::OperatorDelete(byte);
    return success;
  }
  // The default flags set bits 0 and 8, enough for a write without an attachment. The fixed 3
  // comes out as column1 of the written row.
  static uint32_t Write(uint32_t rating, uint32_t flags = 0x101, uint32_t data = 0, uint32_t size = 0) {
    return RequestStatsWrite(rating, 0, 3, flags, data, size);
  }
  static size_t Count(OnlineCall call) {
    size_t n = 0;
    for (OnlineCall c : xam::ScriptedOnlineLog().calls) n += c == call;
    return n;
  }
  // The address is 0 after an operation that did not succeed, so tests assert Success before they
  // dereference the results.
  static const LeaderboardResults& Results() { return *GuestPtr<LeaderboardResults>(GetLeaderboardResults()); }
};

// Bits above the common 0x101 select the read. Bit 16 adds the top page and leaves 1 as the start
// rank, while bit 17 reads friends and drops the given rank 7. Without bit 8 the request is
// refused.
TEST_F(OnlineOperationTest, TheReadFlagsChooseTheKindAndTheStartRank) {
  struct Case {
    const char* name;
    uint32_t flags;
    int32_t start_rank;
    uint32_t started, state, kept_rank;
  };
  const Case cases[] = {
      {"around the player, one page", 0x101, 0, 1, kStepReadAroundPlayer, 0},
      {"around the player, then the top page", 0x10101, 0, 1, kStepReadAroundPlayer, 1},
      {"friends, whatever the start rank", 0x20101, 7, 1, kStepEnumerateFriends, 0},
      {"no board bit", 0x001, 0, 0, 99, 0},
      {"from a rank", 0x101, 21, 1, kStepReadFromRank, 21},
  };
  for (const Case& c : cases) {
    // The planted 99 and 0 show that a refused request changes neither field: the case without a
    // board bit expects both back.
    Service().state = 99;
    Service().start_rank = 0;
    EXPECT_EQ(RequestLeaderboard(c.flags, 150, c.start_rank), c.started) << c.name;
    EXPECT_EQ(Service().state.get(), c.state) << c.name;
    EXPECT_EQ(Service().start_rank.get(), c.kept_rank) << c.name;
    if (c.started != 0u) {
      EXPECT_EQ(Service().row_count.get(), kLeaderboardRows) << c.name << ": the rows asked are clamped";
      EXPECT_EQ(Service().rank_limit.get(), 100u);
      EXPECT_EQ(RequestLeaderboard(c.flags, 10, c.start_rank), 0u) << c.name << ": a listed service refuses";
      // The service has to leave the list before the next case, or that case's request would be
      // refused as well.
      StopOnlineOperation();
      RunToEnd();
    }
  }
}

TEST_F(OnlineOperationTest, AWriteRunsTheWholeSessionAndSettlesBeforeSuccess) {
  xam::ScriptOnline(ScriptedOnline{});
  ASSERT_EQ(Write(0xFFFFFFFFu), 1u);
  const std::vector<uint32_t> states = RunToEnd();
  // States 4 and 5 are missing: this write carries no attachment and goes from 3 straight to 6.
  // State 10 is the settle step and 16 the end.
  const std::vector<uint32_t> expected = {0, 1, 2, 3, 6, 7, 8, 9, 10, 16};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(Success(), 1);
  const xam::OnlineBackendLog& log = xam::ScriptedOnlineLog();
  ASSERT_EQ(log.writes.size(), 1u);
  EXPECT_EQ(log.writes[0].view_id, 1u);
  // The rating 0xFFFFFFFF must widen to 4294967295; sign extension would send -1 and rank the best
  // score last.
  EXPECT_EQ(log.writes[0].rating, 4294967295) << "the rating word is unsigned";
  EXPECT_EQ(log.writes[0].column1, 3);
  EXPECT_EQ(log.sessions_open, 0u);
  EXPECT_EQ(Service().session.get(), kNoOnlineHandle);
  EXPECT_EQ(GetLeaderboardResults(), GuestPtrTo(&Service().results).address());
}

TEST_F(OnlineOperationTest, TheSettleWaitsSixtyUpdatesAfterTheSessionIsDeleted) {
  xam::ScriptOnline(ScriptedOnline{});
  ASSERT_EQ(Write(100), 1u);
  // The bound keeps a stuck operation from hanging the test; the assertion after the loop tells
  // arrival from giving up.
  for (int i = 0; i < 200 && Service().state != kStepSettle; ++i) Frame();
  ASSERT_EQ(Service().state.get(), kStepSettle);
  int updates = 0;
  while (Service().state == kStepSettle && updates < 200) {
    // Success is checked before every frame, so it may appear only together with the move to the
    // last step. The frame that entered the settle step is not among the 60.
    EXPECT_EQ(Service().success, 0) << "no success while settling, update " << updates;
    Frame();
    ++updates;
  }
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(Service().state.get(), kStepDone);
  EXPECT_EQ(Service().success, 1);
  RunToEnd();
}

// A write of 5000 goes out only if it beats the stored rating: 4999 is beaten, 5000 is not. A
// stored 9000 at rank 0 does not count, since rank 0 means there is no entry. Skipping the write
// is still a success, and the session must be closed either way.
TEST_F(OnlineOperationTest, AStoredRatingAsHighOrHigherSkipsTheWrite) {
  struct Case {
    const char* name;
    xam::ScriptedStatsRow stored;
    bool written;
  };
  const Case cases[] = {
      {"equal is not better", Row(Own(), 3, 5000), false},
      {"higher stored", Row(Own(), 3, 7000), false},
      {"lower stored", Row(Own(), 3, 4999), true},
      {"a stored row of rank 0 is no entry", Row(Own(), 0, 9000), true},
  };
  for (const Case& c : cases) {
    ScriptedOnline script;
    script.board = {c.stored};
    xam::ScriptOnline(script);
    ASSERT_EQ(Write(5000), 1u);
    RunToEnd();
    EXPECT_EQ(Success(), 1) << c.name;
    EXPECT_EQ(xam::ScriptedOnlineLog().writes.size(), c.written ? 1u : 0u) << c.name;
    EXPECT_EQ(xam::ScriptedOnlineLog().sessions_open, 0u) << c.name;
  }
}

TEST_F(OnlineOperationTest, AnAttachmentIsFramedAndUploadedOnlyWithinTheRankLimit) {
  const uint32_t data = core::OperatorNew(20);
  std::memset(GuestRecord<uint8_t>(data), 0x5A, 20);
  struct Case {
    const char* name;
    std::vector<uint32_t> ranks;
    bool uploaded;
  };
  // The estimate decides only about the attachment; the score itself is written in every case. One
  // view is written, so two estimates do not match it and stop the upload, although ranks 5 and 6
  // are both within 100.
  const Case cases[] = {
      {"rank 100 is within", {100}, true},
      {"rank 101 is not", {101}, false},
      {"a count other than the views'", {5, 6}, false},
  };
  for (const Case& c : cases) {
    ScriptedOnline script;
    script.rank_estimates = c.ranks;
    xam::ScriptOnline(script);
    // Bit 12 is added to the usual flags for a write that carries data. The block is framed during
    // the request, before any frame runs.
    ASSERT_EQ(Write(5000, 0x1101, data, 20), 1u);
    EXPECT_EQ(Service().attachment_size.get(), 36u) << "n + 16";
    // The header has to be read before RunToEnd, because the finish frees the block and clears its
    // address.
    const ContentFileHeader& header = *GuestRecord<ContentFileHeader>(Service().attachment);
    EXPECT_EQ(header.data_version.get(), kAttachmentVersion);
    EXPECT_EQ(header.payload_size.get(), 20u);
    RunToEnd();
    EXPECT_EQ(Success(), 1) << c.name;
    const xam::OnlineBackendLog& log = xam::ScriptedOnlineLog();
    // Comparing the whole vector also proves that there was no more than one upload. Its size is
    // that of the framed block, 20 + 16 = 36.
    EXPECT_EQ(log.uploads, c.uploaded ? std::vector<uint32_t>{36} : std::vector<uint32_t>{}) << c.name;
    ASSERT_EQ(log.writes.size(), 1u) << c.name;
    EXPECT_EQ(log.writes[0].attachment_size, c.uploaded ? 36u : 0u) << c.name;
    EXPECT_EQ(Service().attachment.get(), 0u) << c.name << ": the finish freed the block";
  }
  core::OperatorDelete(data);
}

TEST_F(OnlineOperationTest, WriteFlagsAreCheckedBeforeAndAtTheStart) {
  xam::ScriptOnline(ScriptedOnline{});
  EXPECT_EQ(Write(5000, 0x100), 0u) << "bit 0 clear";
  EXPECT_EQ(Write(5000, 0x001), 0u) << "no write bits";
  EXPECT_FALSE(core::IsServiceListed(Address()));
  // The request accepts 0x201 because bit 0 and a write bit are set. The missing bit 8 matters
  // only at the start step, which ends the operation before it makes a single backend call.
  ASSERT_EQ(Write(5000, 0x201), 1u) << "write bits without bit 8 pass the request";
  RunToEnd(3);
  EXPECT_EQ(Success(), 0) << "but build no view: stopped at once";
  EXPECT_TRUE(xam::ScriptedOnlineLog().calls.empty());
}

TEST_F(OnlineOperationTest, TheTopPageAfterTheOwnRowOnlyRefreshesTheLeaderAndTheCounts) {
  xam::ScriptOnline(korvend::test::ScriptedBoard(45, 20, 0));
  // The player stands at rank 20 of 45. Nineteen rows around that rank leave nine on each side, so
  // the page runs from 20 - 9 = 11 to 29 and the own row has index 9.
  ASSERT_EQ(RequestLeaderboard(0x10101, 19, 0), 1u);
  RunToEnd();
  ASSERT_EQ(Success(), 1);
  EXPECT_EQ(Count(OnlineCall::kEnumerateByRank), 1u) << "the top page was read";
  EXPECT_EQ(Results().own_row.get(), 9) << "ranks 11..29";
  // The second read starts at rank 1. Had it replaced the rows, this would be 1, and own_row would
  // point at another player.
  EXPECT_EQ(Results().rows[0].rank.get(), 11u) << "left by the top page";
  EXPECT_EQ(Results().rows[9].player_id.get(), Own());
  EXPECT_EQ(Results().leader.rank.get(), 1u);
  EXPECT_EQ(Results().total.get(), 45u);
}

TEST_F(OnlineOperationTest, WithoutAnOwnRowTheTopPageFillsTheRows) {
  // The board has no row for the player, so the first read cannot fill the page and own_row stays
  // -1. The top page then supplies ranks 1 to 19.
  xam::ScriptOnline(korvend::test::ScriptedBoard(45, 0, 0));
  ASSERT_EQ(RequestLeaderboard(0x10101, 19, 0), 1u);
  RunToEnd();
  ASSERT_EQ(Success(), 1);
  EXPECT_EQ(Results().own_row.get(), -1);
  EXPECT_EQ(Results().row_count.get(), 19);
  EXPECT_EQ(Results().rows[0].rank.get(), 1u);
  EXPECT_EQ(Results().rows[18].rank.get(), 19u);
  EXPECT_EQ(Results().rows[0].category.get(), 1u) << "column 1 of rank 1";
}

TEST_F(OnlineOperationTest, FriendsAreSortedByRatingWithThePlayerAmongThem) {
  ScriptedOnline script;
  // The pending friend holds the highest rating, 600. If that entry were let in, it would take row
  // 0 and move the player from index 1 to 2.
  script.board = {Row(kStranger + 6, 1, 600), Row(kStranger + 5, 2, 500), Row(Own(), 3, 400),
                  Row(kStranger + 3, 4, 300), Row(kStranger + 1, 5, 100)};
  // The friends are listed in the order 300, 500, 100, so the expected order can come only from
  // sorting.
  script.friends = {{kStranger + 3, "Three", 0},
                    {kStranger + 5, "Five", 0},
                    {kStranger + 1, "One", 0},
                    {kStranger + 6, "Pending", 0x80000000u}};
  xam::ScriptOnline(script);
  ASSERT_EQ(RequestLeaderboard(0x20101, 0, 0), 1u);
  RunToEnd();
  ASSERT_EQ(Success(), 1);
  const LeaderboardResults& results = Results();
  ASSERT_EQ(results.row_count.get(), 4) << "the pending friend is left out";
  const int64_t expected[] = {500, 400, 300, 100};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int64_t>(results.rows[i].value.get()), expected[i]) << i;
  EXPECT_EQ(results.own_row.get(), 1);
}

TEST_F(OnlineOperationTest, NoMoreFriendsStillReadsThePlayersRating) {
  ScriptedOnline script;
  script.board = {Row(Own(), 3, 400)};
  // This error stands for an empty friends list and must not fail the operation: the ratings are
  // still read, for the player alone.
  script.friends_error = xam::kNoMoreEntriesError;
  xam::ScriptOnline(script);
  ASSERT_EQ(RequestLeaderboard(0x20101, 0, 0), 1u);
  RunToEnd();
  ASSERT_EQ(Success(), 1);
  EXPECT_EQ(Count(OnlineCall::kReadStats), 1u);
  EXPECT_EQ(Results().row_count.get(), 1);
  EXPECT_EQ(Results().own_row.get(), 0);

  // With the board empty too, no row is left to show, and that counts as failure rather than as an
  // empty success.
  script.board.clear();
  xam::ScriptOnline(script);
  ASSERT_EQ(RequestLeaderboard(0x20101, 0, 0), 1u);
  RunToEnd();
  EXPECT_EQ(Success(), 0) << "nobody listed has a rated row";
}

TEST_F(OnlineOperationTest, AnAttachmentIsOfferedByRankPrivilegeAndFriendship) {
  struct Case {
    const char* name;
    uint64_t xuid;
    uint32_t rank;
    std::set<uint32_t> privileges;
    bool friend_of_viewer;
    uint32_t offered;
  };
  // Privilege 247 is enough alone, 246 needs friendship as well, and friendship without a
  // privilege gives nothing. The player's own row needs neither, but the limit of 100 comes first:
  // rank 101 is refused even for the own row with 247. A refused attachment shows as size 0, while
  // the row itself stays.
  const Case cases[] = {
      {"privilege 247", kStranger, 5, {247}, false, 900},
      {"246 and a friend", kStranger, 5, {246}, true, 900},
      {"246 and no friend", kStranger, 5, {246}, false, 0},
      {"no privilege", kStranger, 5, {}, true, 0},
      {"the own row needs none", Own(), 5, {}, false, 900},
      {"rank 101 is beyond the limit", Own(), 101, {247}, false, 0},
  };
  for (const Case& c : cases) {
    ScriptedOnline script;
    script.board = {Row(c.xuid, c.rank, 1000, 900)};
    script.privileges = c.privileges;
    if (c.friend_of_viewer) script.friendships = {c.xuid};
    xam::ScriptOnline(script);
    // Reading from the row's own rank puts it at index 0 in every case, including rank 101.
    ASSERT_EQ(RequestLeaderboard(0x101, 10, static_cast<int32_t>(c.rank)), 1u);
    RunToEnd();
    ASSERT_EQ(Success(), 1) << c.name;
    EXPECT_EQ(Results().rows[0].attachment_size.get(), c.offered) << c.name;
  }
}

// A page of `rows` rows read straight into the service's results buffer.
void ReadPage(OnlineOperationService& service, uint32_t rows) {
  // The eight bytes hold two words, the buffer size at 0 and the enumerator handle at 4.
  const uint32_t scratch = core::OperatorNew(8);
  GuestPtr<be_u32> size(scratch);
  GuestPtr<be_u32> handle(scratch + 4);
  ASSERT_EQ(xam::XUserCreateStatsEnumeratorByRank(0, 1, rows, 1, GuestPtrTo(service.specs).address(), size, handle),
            0u);
  service.read_bytes = uint32_t{*size};
  // The reported size sets both the allocation and read_bytes, so they agree on where the buffer
  // ends. The caller has to free this block.
  service.stats_results = core::OperatorNew(service.read_bytes);
  ASSERT_EQ(xam::XEnumerate(*handle, service.stats_results, service.read_bytes, GuestPtr<be_u32>(),
                            GuestPtrTo(&service.request)),
            xapi::kErrorIoPending);
  xapi::CloseHandle(*handle);
  core::OperatorDelete(scratch);
}

TEST_F(OnlineOperationTest, RowsBeyondTheArrayOrTheBufferAreLeft) {
  xam::ScriptOnline(korvend::test::ScriptedBoard(200, 0, 0));
  // No frame runs until the end of the test, so the operation's own steps cannot touch the buffer
  // while the test fills and alters it.
  ASSERT_EQ(RequestLeaderboard(0x101, 10, 1), 1u);  // the specs and the rank limit
  OnlineOperationService& service = Service();
  ResetLeaderboardResults(GuestPtrTo(&service.results).address());
  ReadPage(service, 150);
  FillLeaderboardRows(service);
  // The array takes 101 rows, one more than the limit of 100 ranks, so the last index is 100.
  EXPECT_EQ(service.results.row_count.get(), 101) << "150 rows returned, 101 kept";
  EXPECT_EQ(service.results.rows[100].rank.get(), 101u);
  EXPECT_EQ(service.results.leader.rank.get(), 1u);

  // A row count past the buffer, and a row whose columns lie outside it.
  const uint32_t view = GuestPtr<be_u32>(service.stats_results)[1];
  // Word 2 of the view is its row count. At 48 bytes a row, 100000 rows would need 4,800,000
  // bytes, far past a buffer made for 150.
  GuestPtr<be_u32>{view}[2] = 100000u;
  const uint32_t first_row = GuestPtr<be_u32>(view)[3];
  // This is the third row, 96 bytes in. Its word 11 holds the address of its columns, which now
  // points outside the buffer.
  GuestPtr<be_u32>{first_row + 48 * 2}[11] = 0xFFFFFF00u;
  // The results are cleared again, so the counts below cannot be left over from the first pass.
  ResetLeaderboardResults(GuestPtrTo(&service.results).address());
  FillLeaderboardRows(service);
  // The bad row still uses up one of the 101 places looked at, which leaves 100. The next row
  // closes the gap, so index 2 holds rank 4 and not rank 3.
  EXPECT_EQ(service.results.row_count.get(), 100) << "the bad row is skipped";
  EXPECT_EQ(service.results.rows[2].rank.get(), 4u);
  core::OperatorDelete(service.stats_results);
  // The field is cleared so the service does not hold the address of a freed block while it is
  // stopped and run to its end.
  service.stats_results = 0;
  StopOnlineOperation();
  RunToEnd();
}

TEST_F(OnlineOperationTest, ARefusedOrFailedStepEndsWithoutSuccessAndTheSessionDeleted) {
  struct Case {
    const char* name;
    OnlineCall refused, failing;
  };
  const Case cases[] = {
      {"join refused", OnlineCall::kSessionJoin, OnlineCall::kNone},
      {"write failed", OnlineCall::kNone, OnlineCall::kSessionWriteStats},
      {"stored ratings refused", OnlineCall::kReadStats, OnlineCall::kNone},
  };
  for (const Case& c : cases) {
    ScriptedOnline script;
    script.refused = c.refused;
    script.refusal = 0x57;
    script.failing = c.failing;
    script.failing_error = 0x80151802u;
    xam::ScriptOnline(script);
    ASSERT_EQ(Write(5000), 1u);
    // A failed operation ends in the same last step as a successful one, so only the success byte
    // tells them apart.
    EXPECT_EQ(RunToEnd().back(), kStepDone) << c.name;
    EXPECT_EQ(Success(), 0) << c.name;
    EXPECT_EQ(xam::ScriptedOnlineLog().sessions_open, 0u) << c.name;
    // Breaking off skips the rest of the session's steps, so the finish has to delete the session
    // itself, with one synchronous call.
    EXPECT_EQ(xam::ScriptedOnlineLog().synchronous_deletes, 1u) << c.name << ": by the finish";
    EXPECT_EQ(Service().session.get(), kNoOnlineHandle) << c.name;
  }
}

TEST_F(OnlineOperationTest, SigningOutMidSessionEndsTheOperation) {
  xam::ScriptOnline(ScriptedOnline{});
  ASSERT_EQ(Write(5000), 1u);
  // This step runs inside an open session, as the next line confirms. Signing out earlier would
  // leave no session to clean up.
  for (int i = 0; i < 6 && Service().state != kStepReadStoredRatings; ++i) Frame();
  ASSERT_NE(Service().session.get(), kNoOnlineHandle);
  // Clearing the mask directly takes the player offline between two frames. The operation has to
  // notice this by itself, drop the write and still close its session.
  core::gAppState->online_mask = 0;
  RunToEnd();
  EXPECT_EQ(Success(), 0);
  EXPECT_EQ(xam::ScriptedOnlineLog().writes.size(), 0u);
  EXPECT_EQ(xam::ScriptedOnlineLog().sessions_open, 0u);
}

TEST_F(OnlineOperationTest, StoppingCancelsThePendingRequest) {
  ScriptedOnline script = korvend::test::ScriptedBoard(45, 20, 0);
  // A thousand polls outlast every frame run here, so the request can end only by being cancelled.
  script.pending_polls = 1000;
  xam::ScriptOnline(script);
  ASSERT_EQ(RequestLeaderboard(0x101, 19, 0), 1u);
  Frame();
  Frame();
  ASSERT_EQ(Service().request.internal_low.get(), xapi::kErrorIoPending);
  Frame();
  ASSERT_TRUE(core::IsServiceListed(Address())) << "held by the pending request";
  StopOnlineOperation();
  // Five frames are far fewer than the pending polls, so this fails if stopping waits for the
  // request to complete.
  RunToEnd(5);
  EXPECT_EQ(Service().request.internal_low.get(), 995u);
  EXPECT_EQ(Success(), 0);
  EXPECT_EQ(GetLeaderboardResults(), 0u);
  // The backend is stepped through all 1000 polls after the cancel. The request block is part of
  // the service, so a late completion would overwrite the status there.
  for (int i = 0; i < 1000; ++i) xam::StepScriptedOnline();
  EXPECT_EQ(Service().request.internal_low.get(), 995u) << "a cancelled request stays cancelled";
}

TEST_F(OnlineOperationTest, WithoutOnlineSignInEveryOperationEndsAtItsFirstUpdate) {
  korvend::test::LeaveOnline();
  *core::gActivePadIndex = 0;
  // Pad 0 is active and signed in locally, but not online.
  core::gAppState->signed_in_mask = 1;
  // Kind 0 is a write, 1 reads around the player and 2 reads friends; they start in states 0, 11
  // and 13. Each request is accepted, and the lack of a sign-in shows only at the first update.
  for (uint32_t kind = 0; kind < 3; ++kind) {
    ASSERT_EQ(kind == 0 ? Write(5000) : RequestLeaderboard(kind == 1 ? 0x101 : 0x20101, 19, 0), 1u);
    EXPECT_EQ(Service().state.get(), kind == 0 ? 0u : (kind == 1 ? 11u : 13u));
    Frame();  // the start step and the first update
    EXPECT_EQ(Service().state.get(), uint32_t{kStepDone}) << kind;
    EXPECT_EQ(Service().request_in_flight, 0) << kind;
    RunToEnd(3);
    EXPECT_EQ(Success(), 0) << kind;
    EXPECT_EQ(GetLeaderboardResults(), 0u);
  }

  // A local profile's calls of the online layer: refused at once, never pending.
  const uint32_t block = core::OperatorNew(1024);
  // One block serves every call: the request at 0, a word at 64, small arguments at 80 and 96, and
  // output from 200.
  GuestPtr<xam::XOverlapped> request(block);
  GuestPtr<be_u32> word(block + 64);
  *word = 512;
  const uint32_t answers[] = {
      xam::XSessionCreate(0x706, 0, 1, 0, block + 80, block + 96, request, word),
      xam::XSessionJoinLocal(1, 1, block + 80, block + 96, request),
      xam::XSessionStart(1, 0, request),
      xam::XSessionWriteStats(1, 1, 1, block + 96, request),
      xam::XSessionEnd(1, request),
      xam::XSessionLeaveLocal(1, 1, block + 80, request),
      xam::XSessionDelete(1, request),
      xam::XUserReadStats(0, 1, block + 80, 1, block + 96, word, block + 200, request),
      xam::XUserCreateStatsEnumeratorByXuid(0, 1, 10, 1, block + 96, word, word),
      xam::XUserCreateStatsEnumeratorByRank(0, 1, 10, 1, block + 96, word, word),
      xam::XamLiveInProcessStatsCall(0, 0, 100, word, word),
      xam::XamLiveAsyncTitleRequest(1, block + 96, 12, block + 200, request),
      xam::XamLiveInProcessQueryA(0, 1, block + 96, 4, block + 96, block + 200, word),
      xam::XamLiveAsyncRequestA(0, block + 200, 16, block + 96, request),
  };
  // The calls ran while the array was built, so the index in a failure is the call's position: 0
  // is XSessionCreate, 7 is XUserReadStats.
  for (size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(answers[i], xam::kErrorNotLoggedOn) << i;
  core::OperatorDelete(block);
}

}  // namespace
}  // namespace korvend::services
