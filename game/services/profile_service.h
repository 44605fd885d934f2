#pragma once
// The platform's pad-event queue, its sign-in check service and the active
// user's sign-in, as the start screen asks them.
//
// Built only as far as the start screen needs: the queue is empty unless a
// test queues a pad, the sign-in check is idle at once unless a test holds
// it busy, and the active user counts as signed in when the active pad's
// user is. No online layer answers yet.

#include <cstdint>

namespace korvend::services {

// 1 when the queue holds a pad event (`user` -1: of any user).
uint32_t IsFrontInviteForUser(int32_t user);
// Takes the oldest queued event's pad, or -1.
int32_t GetFrontInviteUser();
void StartProfileService();
uint32_t IsProfileServiceIdle();
uint32_t IsActiveUserSignedIn();

// For tests: queue an event of `pad`, hold the check busy, read the starts.
void QueueFrontInvitePad(int32_t pad);
void SetProfileServiceBusy(bool busy);
uint32_t ProfileServiceStartCount();
void ResetProfileService();

}  // namespace korvend::services
