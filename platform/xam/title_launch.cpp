/*
 * Logs the requested image, then ends the calling guest thread by throwing, so control never
 * returns to the caller.
 */
#include "platform/xam/title_launch.h"

#include "generated/default/guest_string.h"
#include "platform/kernel/thread_exit.h"
#include "platform/runtime/logging.h"

#include <string_view>

namespace korvend::xam {

void XLaunchNewImage(uint32_t image_path, uint32_t flags) {
  // Address 0 is not read; it logs as an empty path.
  std::string_view path = image_path ? ReadGuestString(image_path) : std::string_view();
  VELA_LOG("xam", spdlog::level::info, "Title launches image \"{}\" (flags {:#x}): the title ends", path, flags);
  throw kernel::GuestThreadExit{0};
}

}  // namespace korvend::xam
