#pragma once
// Title-image data of the archive reader.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::data {

// Handed to inflateInit2_, which accepts the version of the zlib it belongs to.
extern ImageConstant<core::ImageText<16>> kZlibVersionString;

}  // namespace korvend::data
