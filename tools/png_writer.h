#pragma once
// A PNG file of an RGBA8 picture: signature, IHDR (8-bit RGBA, no
// interlace), one zlib IDAT of unfiltered rows and IEND.

#include "tools/draw_data_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

std::vector<uint8_t> EncodePng(const PackImage& picture);

}  // namespace korvend::tools
