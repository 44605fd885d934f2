/*
 * Binds the application state block and three single words to fixed guest addresses; the three lie
 * four bytes apart.
 */
#include "game/core/app_state.h"

namespace korvend::core {

GuestGlobal<AppState> gAppState{"AppState", PinnedAt{kAppStateAddress}};
GuestGlobal<be_u32> gMaxSignedInUsers{"MaxSignedInUsers", PinnedAt{0x82510338}};
GuestGlobal<be_u32> gSigninPanes{"SigninPanes", PinnedAt{0x8251033C}};
GuestGlobal<be_i32> gActivePadIndex{"ActivePadIndex", PinnedAt{0x82510340}};

}  // namespace korvend::core
