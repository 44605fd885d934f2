/*
 * Keeps the sign-in state of the controller slots and the presence contexts, and answers the
 * title's questions about users from them. Most calls first ask XUserGetSigninState, so a slot
 * without a user gets kErrorNoSuchUser even when the pointers are null too. Ids are computed from
 * the slot number, not stored. Privileges and friendships also consult the scripted online backend
 * when there is one.
 */
#include "platform/xam/user.h"

#include "platform/xam/notify.h"
#include "platform/xam/online_backend.h"
#include "platform/xapi/last_error.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace korvend::xam {
namespace {

constexpr std::array<SigninState, kUserSlotCount> kDefaultSignins = {kSignedInLocally, kNotSignedIn, kNotSignedIn,
                                                                     kNotSignedIn};
// Offline profile ids of the console have the top nibble 0xE.
constexpr uint64_t kFirstXuid = 0xE000'0000'4B56'0001;
constexpr char kGamertag[] = "Player";

// One lock guards both members. Contexts are keyed by {user, context id} and outlive a sign-out:
// only ClearUserContexts removes them.
struct Signins {
  std::mutex lock;
  std::array<SigninState, kUserSlotCount> states = kDefaultSignins;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> contexts;
};

Signins& CurrentSignins() {
  static Signins signins;
  return signins;
}

}  // namespace

// Returns a copy and releases the lock on the way out. Callers such as XUserSetContext rely on
// that, as they lock the same non-recursive mutex afterwards.
uint32_t XUserGetSigninState(uint32_t user_index) {
  if (user_index >= kUserSlotCount) return kNotSignedIn;
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  return signins.states[user_index];
}

uint32_t XUserGetSigninInfo(uint32_t user_index, uint32_t /*flags*/, GuestPtr<XUserSigninInfo> info) {
  uint32_t state = XUserGetSigninState(user_index);
  if (state == kNotSignedIn) return kErrorNoSuchUser;
  if (!info) return xapi::kErrorInvalidParameter;
  XUserSigninInfo& record = *info;
  // Slot 2 gets 0xE00000004B560003, the first id plus 2.
  record.xuid = kFirstXuid + user_index;
  record.flags = state == kSignedInOnline ? kSigninInfoOnlineEnabled : 0;
  record.signin_state = state;
  record.guest_number = 0;
  record.sponsor_user_index = 0;
  // Clears all 16 bytes first: the name and its terminator fill only 7, and the other 9 would keep
  // old guest memory.
  std::memset(record.gamertag, 0, sizeof(record.gamertag));
  std::memcpy(record.gamertag, kGamertag, sizeof(kGamertag));
  return xapi::kErrorSuccess;
}

uint32_t XUserCheckPrivilege(uint32_t user_index, uint32_t privilege, GuestPtr<be_u32> result) {
  uint32_t state = XUserGetSigninState(user_index);
  if (state == kNotSignedIn) return kErrorNoSuchUser;
  if (!result) return xapi::kErrorInvalidParameter;
  // Without a script each privilege counts as held, yet the state still decides: a locally
  // signed-in user gets 0 either way.
  const bool held = HasScriptedOnline() ? ScriptedPrivilege(privilege) : true;
  *result = state == kSignedInOnline && held ? 1u : 0u;
  return xapi::kErrorSuccess;
}

uint32_t XShowSigninUI(uint32_t /*panes*/, uint32_t /*flags*/) {
  PostNotification(kNotifySystemUi, 1);
  PostNotification(kNotifySystemUi, 0);
  return xapi::kErrorSuccess;
}

uint32_t XUserGetXUID(uint32_t user_index, GuestPtr<be_u64> xuid) {
  if (XUserGetSigninState(user_index) == kNotSignedIn) return kErrorNoSuchUser;
  if (!xuid) return xapi::kErrorInvalidParameter;
  *xuid = kFirstXuid + user_index;
  return xapi::kErrorSuccess;
}

std::optional<uint64_t> SignedInXuid(uint32_t user_index) {
  if (XUserGetSigninState(user_index) == kNotSignedIn) return std::nullopt;
  return kFirstXuid + user_index;
}

uint32_t XUserAreUsersFriends(uint32_t user_index, uint32_t xuids, uint32_t count, GuestPtr<be_u32> result,
                              uint32_t /*overlapped*/) {
  if (XUserGetSigninState(user_index) == kNotSignedIn) return kErrorNoSuchUser;
  if (xuids == 0 || count == 0 || !result) return xapi::kErrorInvalidParameter;
  // Without a scripted backend this starts false and the loop is skipped. With one, every id must
  // be a friend: the first that is not ends the loop, so two friends and one stranger give 0.
  bool friends = HasScriptedOnline();
  for (uint32_t i = 0; i < count && friends; ++i) friends = ScriptedFriendship(GuestPtr<be_u64>(xuids)[i]);
  *result = friends ? 1u : 0u;
  return xapi::kErrorSuccess;
}

uint32_t XUserSetContext(uint32_t user_index, uint32_t context_id, uint32_t value) {
  // This check must finish before the lock below is taken, because it locks the same mutex.
  if (XUserGetSigninState(user_index) == kNotSignedIn) return kErrorNoSuchUser;
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  signins.contexts[{user_index, context_id}] = value;
  return xapi::kErrorSuccess;
}

uint32_t UserContextValue(uint32_t user_index, uint32_t context_id) {
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  auto found = signins.contexts.find({user_index, context_id});
  // A context set to 0xFFFFFFFF reads the same as one never set. The sign-in state is not checked
  // here.
  return found != signins.contexts.end() ? found->second : 0xFFFFFFFFu;
}

void ClearUserContexts() {
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  signins.contexts.clear();
}

void SetSigninState(uint32_t user_index, SigninState state) {
  if (user_index >= kUserSlotCount) return;
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  signins.states[user_index] = state;
}

// Resets the slot states only; contexts set earlier stay.
void RestoreDefaultSignins() {
  Signins& signins = CurrentSignins();
  std::lock_guard guard(signins.lock);
  signins.states = kDefaultSignins;
}

}  // namespace korvend::xam
