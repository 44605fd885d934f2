#pragma once
// Texts of the title image (generated/default/image_text.h), under the names
// the game's code uses.

#include "generated/default/image_text.h"

namespace korvend::core {

using korvend::ImageText;
using korvend::MakeImageText;

}  // namespace korvend::core
