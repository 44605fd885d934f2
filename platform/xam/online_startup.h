#pragma once
// The online layer and the network stack as this console has them: both
// start, but no connection is ever made, so no notice says "connected" and
// nothing online (accepted invitations included) is ever available. The
// media player plays no music of the user's.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xam {

inline constexpr uint16_t kWinsockVersion = 0x0202;
// The title's own call into the online service: not offered offline.
inline constexpr uint32_t kErrorServiceNotAvailable = 1058;

// 0: started.
int32_t XOnlineStartup();
// `parameters` may be 0 (the defaults); 0: started.
uint32_t XNetStartup(uint32_t parameters);
// Grants version 0x0202 (whatever is asked) into the first 16-bit field of
// `data`; 0, or kErrorInvalidParameter for a null record.
uint32_t WSAStartup(uint16_t version, GuestPtr<be_u16> data);

// Where the console's notification pop-ups appear; only kept.
void XNotifyPositionUI(uint32_t position);
uint32_t NotifyPosition();

// The media player's state: 0 (stopped); result 0, kErrorInvalidParameter
// for a null state.
uint32_t XMPGetStatus(GuestPtr<be_u32> state);

// The accepted-invitation information of a user: refused, nothing written.
uint32_t XamLiveInProcessNotifyCall(uint32_t user_index, uint32_t information);

// For tests: the answers of the three start calls and the version granted.
struct OnlineStartupAnswers {
  int32_t online = 0;
  uint32_t net = 0;
  uint32_t sockets = 0;
  uint16_t granted_version = kWinsockVersion;
};
void SetOnlineStartupAnswers(const OnlineStartupAnswers& answers);

}  // namespace korvend::xam
