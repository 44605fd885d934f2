#pragma once
// The platform layer's part of the application's start-up and frame: the
// platform fields of the system state, the console's AV pack and language,
// the online layer and the network, the notification listeners and the
// pop-up position, the per-frame notification poll with the accepted-invite
// queue, and the start of the game.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kPlatformListenerAreas = 0xA2;
inline constexpr uint32_t kNotifyPopupPosition = 9;

// Platform notifications the poll acts on.
inline constexpr uint32_t kNotifyConnectionChanged = 0x02000001;
inline constexpr uint32_t kNotifyInviteAccepted = 0x02000002;
inline constexpr uint32_t kNotifyLinkChanged = 0x02000003;
inline constexpr uint32_t kNotifyMediaPlayerState = 0x0A000001;
inline constexpr uint32_t kNotifyMediaController = 0x0A000003;
inline constexpr uint32_t kConnectionEstablished = 0x001510F0;

extern GuestGlobal<uint8_t> gGameStarted;  // 0x825B5E39
extern GuestGlobal<uint8_t> gStartupFailed;
extern GuestGlobal<be_u32> gLastDispatchResult;

// The platform fields' start values (the rest of the record is the core's).
void InitSystemState(uint32_t state);
// Called once by the framework's start-up.
void StartPlatformServices();
// Once per frame from the framework's pump.
void PollSystemNotifications();
// One step on the front of the accepted-invite queue.
void ServiceInviteQueue();
// With an invite in progress: 1 for a user outside 0..3, else whether the
// front record is that user's and the user is signed in. 0 otherwise.
uint32_t IsFrontInviteForUser(int32_t user);
// The front record's user while an invite is in progress, else -1.
int32_t GetFrontInviteUser();
// Starts the game with the title's arguments, then marks it started.
void StartGameAndMarkStarted();
// Leaves the loop pumping with a loop handler that does nothing and no frame
// handler, then shuts the resource loader down.
void RunGameStopHook();

}  // namespace korvend::services
