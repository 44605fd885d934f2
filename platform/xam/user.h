#pragma once
// Users signed in on the four controller slots, as the console reports them.
// By default one local profile is signed in on slot 0 and nobody is online;
// SetSigninState changes that (for tests and a later sign-in interface).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xapi/last_error.h"

#include <cstdint>
#include <optional>

namespace korvend::xam {

using xapi::kErrorNoSuchUser;

constexpr uint32_t kUserSlotCount = 4;

enum SigninState : uint32_t {
  kNotSignedIn = 0,
  kSignedInLocally = 1,
  kSignedInOnline = 2,
};

// Flag of XUserSigninInfo::flags: the profile is signed in online.
constexpr uint32_t kSigninInfoOnlineEnabled = 1;

struct XUserSigninInfo {
  be_u64 xuid;
  be_u32 flags;
  be_u32 signin_state;
  be_u32 guest_number;        // 0: not a guest
  be_u32 sponsor_user_index;  // slot of the sponsoring user of a guest
  char gamertag[16];          // zero-terminated
};
KORVEND_RECORD_SIZE(XUserSigninInfo, 40);
KORVEND_FIELD_AT(XUserSigninInfo, xuid, 0);
KORVEND_FIELD_AT(XUserSigninInfo, flags, 8);
KORVEND_FIELD_AT(XUserSigninInfo, signin_state, 12);
KORVEND_FIELD_AT(XUserSigninInfo, guest_number, 16);
KORVEND_FIELD_AT(XUserSigninInfo, sponsor_user_index, 20);
KORVEND_FIELD_AT(XUserSigninInfo, gamertag, 24);

// kNotSignedIn for a slot above 3.
uint32_t XUserGetSigninState(uint32_t user_index);

// Fills `info` for a signed-in user: gamertag "Player", an xuid of the slot.
// Returns 0, kErrorNoSuchUser (info untouched) or, for a null info,
// kErrorInvalidParameter.
uint32_t XUserGetSigninInfo(uint32_t user_index, uint32_t flags, GuestPtr<XUserSigninInfo> info);

// Stores 1 in `result` when the user holds the privilege, else 0. Privileges
// are online rights: a user signed in online holds every one (those of a
// scripted online backend's script only), a local profile none. Returns 0,
// kErrorNoSuchUser (result untouched) or, for a null result,
// kErrorInvalidParameter.
uint32_t XUserCheckPrivilege(uint32_t user_index, uint32_t privilege, GuestPtr<be_u32> result);

// Shows the system sign-in interface, which closes at once with nothing
// changed: posts "system interface shown" then "hidden". Returns 0.
uint32_t XShowSigninUI(uint32_t panes, uint32_t flags);

// The signed-in user's id; 0 or kErrorNoSuchUser (xuid untouched).
uint32_t XUserGetXUID(uint32_t user_index, GuestPtr<be_u64> xuid);
// The same for the host's own callers; nothing when not signed in.
std::optional<uint64_t> SignedInXuid(uint32_t user_index);

// Nobody here has friends (a scripted online backend names them): stores 0
// in `result` for a signed-in user and returns 0; kErrorNoSuchUser or, for a null list or result,
// kErrorInvalidParameter. Only the synchronous form (no overlapped) exists.
uint32_t XUserAreUsersFriends(uint32_t user_index, uint32_t xuids, uint32_t count, GuestPtr<be_u32> result,
                              uint32_t overlapped);

// Presence contexts: kept per user (the last value of each context), never
// shown to anyone. 0, or kErrorNoSuchUser for a user who is not signed in.
uint32_t XUserSetContext(uint32_t user_index, uint32_t context_id, uint32_t value);
// The last value set, or 0xFFFFFFFF when none was.
uint32_t UserContextValue(uint32_t user_index, uint32_t context_id);
void ClearUserContexts();

// Changes a slot's state without telling listeners; a caller that wants the
// title to notice posts kNotifySigninChanged. Slots above 3 are ignored.
void SetSigninState(uint32_t user_index, SigninState state);
void RestoreDefaultSignins();

}  // namespace korvend::xam
