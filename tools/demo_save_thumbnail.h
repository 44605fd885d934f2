#pragma once
// The picture the demo's save packages carry as their thumbnail: the
// platform's 64 x 64 square, the title's initial on the title's colours.

#include "tools/draw_data_writer.h"

#include <cstdint>
#include <string>

namespace korvend::tools {

inline constexpr uint32_t kSaveThumbnailSize = 64;

// `error` is set when the font cannot be read.
PackImage DemoSaveThumbnail(std::string* error);

}  // namespace korvend::tools
