#pragma once
// Whether the system interface is open over the game.
//
// Built only as far as the pause menu needs: the platform's notification
// of the interface opening and closing comes with the rest of the platform
// services. Until then it reads as closed, unless a test scripts it open.

#include <cstdint>

namespace korvend::services {

uint32_t IsSystemUiBusy();
// The value IsSystemUiBusy answers until the platform's notification exists.
void ScriptSystemUiBusy(uint32_t busy);

}  // namespace korvend::services
