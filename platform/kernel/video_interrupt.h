#pragma once
// The console's video interrupt calls, over the process's vertical-blank
// source. The host starts the source with the title and stops it after.

#include "platform/kernel/video_vblank_source.h"

#include <cstdint>

namespace korvend::kernel {

VblankSource& SystemVblankSource();

// Installs the guest function called as callback(source, user_data) on every
// vertical blank, replacing the one before; 0 removes it.
void VdSetGraphicsInterruptCallback(uint32_t callback, uint32_t user_data);

// Vertical blanks since the process started (wraps at 2^32).
uint32_t VdGetVblankCount();

}  // namespace korvend::kernel
