#include "game/core/guest_main.h"

namespace korvend::core {

// Until the application loop exists the title has nothing to run: it returns
// at once, which ends the guest main thread and with it the launch.
int32_t GuestMain(int32_t /*argc*/, GuestPtr<GuestPtr<char>> /*argv*/) { return 0; }

}  // namespace korvend::core
