/*
 * Answers the title's online start-up calls from a stored set of results, zeros by default,
 * without touching a real network. SetOnlineStartupAnswers replaces that set as a whole, and the
 * start calls read it afresh each time. The notification position is kept apart from it as an
 * atomic value.
 */
#include "platform/xam/online_startup.h"

#include "platform/runtime/logging.h"
#include "platform/xapi/last_error.h"

#include <atomic>

namespace korvend::xam {
namespace {

std::atomic<uint32_t> g_notify_position{0};
OnlineStartupAnswers g_answers;

}  // namespace

int32_t XOnlineStartup() {
  // Only a negative answer counts as a failure; a positive one still logs and returns 0.
  if (g_answers.online < 0) return g_answers.online;
  VELA_LOG("xam", spdlog::level::info, "online layer started: offline, no connection will be made");
  return 0;
}

uint32_t XNetStartup(uint32_t /*parameters*/) { return g_answers.net; }

uint32_t WSAStartup(uint16_t /*version*/, GuestPtr<be_u16> data) {
  if (!data) return xapi::kErrorInvalidParameter;
  // A stored error returns before the write, so `data` keeps its old content.
  if (g_answers.sockets != 0) return g_answers.sockets;
  *data = g_answers.granted_version;
  return xapi::kErrorSuccess;
}

void SetOnlineStartupAnswers(const OnlineStartupAnswers& answers) { g_answers = answers; }

void XNotifyPositionUI(uint32_t position) { g_notify_position = position; }

uint32_t NotifyPosition() { return g_notify_position; }

uint32_t XMPGetStatus(GuestPtr<be_u32> state) {
  if (!state) return xapi::kErrorInvalidParameter;
  *state = 0;
  return xapi::kErrorSuccess;
}

uint32_t XamLiveInProcessNotifyCall(uint32_t user_index, uint32_t /*information*/) {
  VELA_LOG("xam", spdlog::level::debug, "invitation information of user {} refused: offline", user_index);
  return kErrorServiceNotAvailable;
}

}  // namespace korvend::xam
