#pragma once
// How a title ends on the console: by launching another image in its place.

#include <cstdint>

namespace korvend::xam {

// Ends the title: the calling guest thread (the title's main thread) unwinds
// with kernel::GuestThreadExit{0} to its entry wrapper. No image is launched
// here; the path (a guest string, 0 for none) is only logged.
[[noreturn]] void XLaunchNewImage(uint32_t image_path, uint32_t flags);

}  // namespace korvend::xam
