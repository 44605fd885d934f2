#pragma once
// The stage director's calls on the variant display, task 50.
//
// Built only as far as the director needs: the variant display is the game
// flow's step-signalling stand-in (step_signal_tasks.h); these
// kill and ask after that task.

#include <cstdint>

namespace korvend::figures {

// Kills task 50 when it lives; 1 when it did.
uint32_t KillVariantDisplayTask();
// 1 while task 50 lives.
uint32_t IsVariantDisplayTaskAlive();

}  // namespace korvend::figures
