#pragma once
// The image banks of the demo data folder, with pictures to see: bank 2
// holds the white full-view image, the paged font's first page, the title's
// name, the prompt, labels and digits; banks 3, 4 and 7 the grid fonts'
// glyph sheets; bank 10 a gradient under a grid.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

// The bank file, or empty and `error` set when a picture cannot be drawn.
std::vector<uint8_t> BuildDemoPictureBank(uint32_t bank, std::string* error);

}  // namespace korvend::tools
