/*
 * Keeps no state, so the calls may come in any order.
 */
#include "platform/xam/network_cleanup.h"

namespace korvend::xam {

uint32_t WSACleanup() { return 0; }
uint32_t XNetCleanup() { return 0; }
uint32_t XOnlineCleanup() { return 0; }

}  // namespace korvend::xam
