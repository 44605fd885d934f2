/*
 * Takes a player from a START press to loaded settings as a service of three states, one step per
 * run. The run step returns 1 only in the last state, once the settings content is idle. A user
 * who turns out to be signed out sends the service back to waiting for START, where the claim on
 * the active pad is dropped.
 */
#include "game/ui/active_user_setup.h"

#include "game/audio/sound_player.h"
#include "game/core/user_queries.h"
#include "game/services/platform_services.h"
#include "game/services/profile_service.h"
#include "game/services/user_presence.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/input_map.h"
#include "game/tasks/menu_input.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<ActiveUserSetupService> gStartScreenService{"StartScreenService", PinnedAt{0x825B3138}};

namespace {

constexpr int32_t kAnyUser = -1;
constexpr int32_t kActiveUserSource = 0;

bool ActiveUserSignedOut() {
  const int32_t pad = core::GetActivePadIndex();
  // No active pad (a negative index) counts as not signed out; the sign test also keeps -1 from
  // being cast to a huge user index.
  return pad >= 0 && !core::IsUserSignedIn(static_cast<uint32_t>(pad));
}

// A START through the platform's queue, else through the input map (with its
// cue); -1 when none.
int32_t FindStart() {
  // An invite at the front of the queue wins and returns without the cue, so the input map is not
  // asked in that call.
  if (services::IsFrontInviteForUser(kAnyUser)) return services::GetFrontInviteUser();
  const int32_t pad = tasks::FindStartPress();
  if (pad >= 0) audio::PlayUiSound(kStartPressCue);
  return pad;
}

void WaitForStart(ActiveUserSetupService& service) {
  if (ActiveUserSignedOut()) {
    core::ClaimActivePad(core::kNoActivePad);
    for (uint32_t user = 0; user < core::kUserCount; ++user) core::WatchUser(user, 0);
  }
  const int32_t pad = FindStart();
  if (pad < 0) return;
  // Fills only an empty claim: with pad 0 active and START pressed on pad 2, pad 0 stays active.
  if (core::GetActivePadIndex() < 0) core::ClaimActivePad(pad);
  tasks::AssignSourcePads(kActiveUserSource);
  services::StartProfileService();
  service.state = kSetupWaitForSignIn;
}

void WaitForSignIn(ActiveUserSetupService& service) {
  if (!services::IsProfileServiceIdle()) return;
  // Tested only after the profile service is idle, because the sign-in state can change while it
  // runs.
  if (ActiveUserSignedOut()) {
    service.state = kSetupWaitForStart;
    return;
  }
  services::UpdateUserPresence(services::kAllSignedInUsers);
  tasks::AssignSourcePads(kActiveUserSource);
  settings::InitSettingsFromSystem();
  // Without a signed-in user the system's settings stand, and the state still moves on.
  if (services::IsActiveUserSignedIn()) settings::LoadUserSettings(1, 0, -1);
  service.state = kSetupWaitForSettings;
}

}  // namespace

uint32_t ActiveUserSetupInit(ActiveUserSetupPtr service) {
  service->state = kSetupWaitForStart;
  return 1;
}

uint32_t ActiveUserSetupRun(ActiveUserSetupPtr service) {
  switch (service->state) {
    case kSetupWaitForStart:
      WaitForStart(*service);
      return 0;
    case kSetupWaitForSignIn:
      WaitForSignIn(*service);
      return 0;
    case kSetupWaitForSettings:
      return settings::IsSettingsContentIdle() ? 1u : 0u;
    default:
      return 0;
  }
}

void ConstructStartScreenService() {
  core::ConstructService(gStartScreenService.address());
  gStartScreenService->base.class_table = kActiveUserSetupClass.address();
  crt::atexit(GuestAddressOf<&ExitStartScreenService>());
}

void ExitStartScreenService() { core::DestructBaseObject(gStartScreenService.address()); }

}  // namespace korvend::ui
