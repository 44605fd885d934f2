#pragma once
// The image banks of the demo data folder, with pictures to see: bank 2
// holds the white full-view image, the paged font's first page, the title's
// name, the prompt, labels, digits and the game-flow screens' pictures; banks 3, 4 and 7 the grid fonts'
// glyph sheets, bank 4 after them the showcase's backdrop and name (image
// ids 0x40004 and 0x40005, "showcase_art" and "showcase_name" in the demo
// name directory), bank 7 after them the effect manager's beam strip and
// glow (0x70004, 0x70005); bank 10 a gradient under a grid.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

// Bank 2 entries of the game-flow screens' pictures: the continue screen's
// question, the game-over title and the loading icon.
inline constexpr uint32_t kDemoContinueImage = 0x3C0;
inline constexpr uint32_t kDemoGameOverImage = 0x3C1;
inline constexpr uint32_t kDemoLoadingIconImage = 0x3C2;
// The panels' highlight bar.
inline constexpr uint32_t kDemoHighlightImage = 0x3C3;
// The stage results' pictures: the results screen's backdrop, its row
// cursor and new-best badge, the collection's cursor and new-item mark.
inline constexpr uint32_t kDemoResultsBackdropImage = 0x3C4;
inline constexpr uint32_t kDemoResultsCursorImage = 0x3C5;
inline constexpr uint32_t kDemoResultsBadgeImage = 0x3C6;
inline constexpr uint32_t kDemoCollectionCursorImage = 0x3C7;
inline constexpr uint32_t kDemoCollectionNewImage = 0x3C8;

// Bank 4's first entry after the grid font's, and the showcase's backdrop
// (its name follows it).
inline constexpr uint32_t kDemoShowcaseImages = 4;
inline constexpr int32_t kDemoShowcaseArtImage = 4 << 16 | kDemoShowcaseImages;

// The bank file, or empty and `error` set when a picture cannot be drawn.
std::vector<uint8_t> BuildDemoPictureBank(uint32_t bank, std::string* error);

}  // namespace korvend::tools
