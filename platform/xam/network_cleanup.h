#pragma once
// The network and online services are never started here, so taking them
// down always succeeds. Each returns 0.

#include <cstdint>

namespace korvend::xam {

uint32_t WSACleanup();
uint32_t XNetCleanup();
uint32_t XOnlineCleanup();

}  // namespace korvend::xam
