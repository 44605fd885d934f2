#pragma once
// The platform screens the front end opens for the active user: a player's
// gamer card, the player review, the achievements list, the friends list or
// the game-invite screen. One global request checks the user's rights,
// asks the platform for the screen and runs until the system interface has
// appeared and closed again.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

enum PlatformRequestKind : uint32_t {
  kGamerCardScreen = 0,
  kPlayerReviewScreen = 1,
  kAchievementsScreen = 2,
  kFriendsScreen = 3,
  kGameInviteScreen = 4,
};

inline constexpr uint32_t kPrivilegeProfileViewing = 249;
inline constexpr uint32_t kPrivilegeProfileViewingFriends = 248;

struct PlatformRequest {
  core::ServiceObject base;
  be_u32 kind;  // PlatformRequestKind
  be_u64 xuid;  // kinds 0 and 1
  uint8_t seen;  // the system interface was seen showing
  uint8_t pad_59[3];
};
KORVEND_RECORD_SIZE(PlatformRequest, 0x5C);
KORVEND_FIELD_AT(PlatformRequest, kind, 0x4C);
KORVEND_FIELD_AT(PlatformRequest, xuid, 0x50);
KORVEND_FIELD_AT(PlatformRequest, seen, 0x58);

extern GuestGlobal<PlatformRequest> gPlatformRequest;                        // 0x825B7118
extern GuestClassTable<core::kServiceClassSlotCount> kPlatformRequestClass;  // 0x82002484

// The gamer card of the 8-byte id at the guest address `xuid`, when the
// active user is enabled online; else 0.
uint32_t ShowGamerCardForXuid(uint32_t xuid);
// The achievements screen, when the active user is signed in.
void CreatePlatformRequestForActiveUser();
uint32_t IsPlatformRequestIdle();
// 1 while a system screen is showing or the sign-in screen is requested.
uint32_t IsSystemUiBusy();

uint32_t ShowPlatformRequest(uint32_t request);
uint32_t PollPlatformRequest(uint32_t request);
uint32_t ReleasePlatformRequest(uint32_t request);

// The initialiser row of the request and its exit stub.
void ConstructPlatformRequest();  // 0x824FA650
void DestroyPlatformRequest();    // 0x825010A8

}  // namespace korvend::services
