#pragma once
// The active user and the profile service: the one controller and profile
// pair the game runs for, chosen when exactly one user is signed in, and the
// service that reads that user's profile settings (difficulty, control
// sensitivity, vibration, vertical-axis inversion) into the system state,
// offering the sign-in screen once when the user is not signed in.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <array>
#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kProfileSettingCount = 4;
inline constexpr std::array<uint32_t, kProfileSettingCount> kProfileSettingIds = {0x10040015, 0x10040018,
                                                                                  0x10040003, 0x10040002};
inline constexpr uint32_t kProfileResultsHeap = 5;
inline constexpr uint32_t kProfileGamerPicture = 13;

enum ProfileState : uint32_t {
  kProfileCheckSignIn = 0,
  kProfileRequestSignIn = 5,
  kProfileAwaitSignIn = 6,
  kProfileRead = 7,
  kProfileAwaitRead = 8,
  kProfileWritePicture = 9,
  kProfileAwaitPicture = 10,
  kProfileDone = 11,
};

struct ProfileService {
  core::ServiceObject base;
  be_u32 state;
  be_i32 user;  // -1: none
  be_u32 setting_ids[kProfileSettingCount];
  be_u32 results;  // heap 5, owned
  xam::XOverlapped request;
};
KORVEND_RECORD_SIZE(ProfileService, 0x84);
KORVEND_FIELD_AT(ProfileService, state, 0x4C);
KORVEND_FIELD_AT(ProfileService, setting_ids, 0x54);
KORVEND_FIELD_AT(ProfileService, results, 0x64);
KORVEND_FIELD_AT(ProfileService, request, 0x68);

extern GuestGlobal<ProfileService> gProfileService;                         // 0x825B6F4C
extern GuestClassTable<core::kServiceClassSlotCount> kProfileServiceClass;  // 0x82002454

// The active user; when none is set and the signed-in count lies within the
// start-up's limits, the lowest signed-in user becomes it.
uint32_t ResolveActiveUser();
void StartProfileService();
uint32_t IsProfileServiceIdle();

uint32_t BeginProfileService(uint32_t service);
uint32_t ReadProfileSettings(uint32_t service);
uint32_t EndProfileService(uint32_t service);

// The active user (0..3) is signed in and not excluded.
uint32_t TestActiveUserSignIn();
uint32_t IsActiveUserSignedIn();

// The initialiser row of the service and its exit stub.
void ConstructProfileService();  // 0x824FA588
void DestroyProfileService();    // 0x82501098

}  // namespace korvend::services
