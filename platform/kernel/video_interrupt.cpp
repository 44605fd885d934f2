#include "platform/kernel/video_interrupt.h"

namespace korvend::kernel {

VblankSource& SystemVblankSource() {
  static VblankSource source;  // its destructor stops the ticking thread at exit
  return source;
}

void VdSetGraphicsInterruptCallback(uint32_t callback, uint32_t user_data) {
  SystemVblankSource().SetGuestCallback(callback, user_data);
}

uint32_t VdGetVblankCount() { return SystemVblankSource().BlankCount(); }

}  // namespace korvend::kernel
