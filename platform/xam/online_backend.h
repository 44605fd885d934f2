#pragma once
// A scripted online backend for tests, behind the calls of online_layer.h.
// It serves users signed in online only: requests are accepted with
// kErrorIoPending, stay pending for the scripted number of polls
// (StepScriptedOnline) and then complete with the scripted results; a call
// can be refused at once or made to complete with an extended error.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace korvend::xam {

struct ScriptedStatsRow {
  uint64_t xuid = 0;
  uint32_t rank = 0;
  int64_t rating = 0;
  std::string gamertag;
  int32_t column1 = 0;
  uint32_t attachment_size = 0;
};

struct ScriptedFriend {
  uint64_t xuid = 0;
  std::string gamertag;
  uint32_t state = 0;
};

enum class OnlineCall : uint32_t {
  kSessionCreate,
  kSessionJoin,
  kSessionStart,
  kSessionWriteStats,
  kSessionEnd,
  kSessionLeave,
  kSessionDelete,
  kReadStats,
  kEnumerateByXuid,
  kEnumerateByRank,
  kEnumerateFriends,
  kEnumerate,
  kRankEstimate,
  kStoragePath,
  kUpload,
  kNone,
};

struct ScriptedOnline {
  uint32_t pending_polls = 0;  // polls a request stays pending
  uint32_t view_total = 0;     // the view's total rows; 0: the board's size
  // The view's rows in rank order; reads by XUID find their rows here (a
  // player without one gets a row of rank 0).
  std::vector<ScriptedStatsRow> board;
  std::vector<ScriptedFriend> friends;
  uint32_t friends_error = 0;  // extended error of the friends enumeration
  std::vector<uint32_t> rank_estimates;
  std::set<uint32_t> privileges;  // held by every user signed in online
  std::set<uint64_t> friendships;  // XUIDs XUserAreUsersFriends confirms
  OnlineCall refused = OnlineCall::kNone;  // answered `refusal` at once
  uint32_t refusal = 0;
  OnlineCall failing = OnlineCall::kNone;  // accepted, then completes with this extended error
  uint32_t failing_error = 0;
};

struct OnlineWrite {
  uint32_t view_id;
  int64_t rating;
  int32_t column1;
  uint32_t attachment_size;
};

// What the backend was asked.
struct OnlineBackendLog {
  std::vector<OnlineCall> calls;
  std::vector<OnlineWrite> writes;
  std::vector<uint32_t> uploads;  // bytes of each upload
  uint32_t sessions_open = 0;
  uint32_t synchronous_deletes = 0;
};

void ScriptOnline(const ScriptedOnline& script);
void RemoveScriptedOnline();
bool HasScriptedOnline();
// One poll: every pending request counts one down, those at 0 complete.
void StepScriptedOnline();
const OnlineBackendLog& ScriptedOnlineLog();

// The user checks of user.cpp while a backend is installed.
bool ScriptedPrivilege(uint32_t privilege);
bool ScriptedFriendship(uint64_t xuid);

}  // namespace korvend::xam
