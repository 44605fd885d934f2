#pragma once
// The image banks of the demo data folder, with pictures to see: bank 2
// holds the white full-view image, the paged font's first page, the title's
// name, the prompt, labels, digits and the game-flow screens' pictures; banks 3, 4 and 7 the grid fonts'
// glyph sheets, bank 4 after them the showcase's backdrop, name and the
// prompt's plate (image ids 0x40004 to 0x40006, "showcase_art",
// "showcase_name" and "showcase_plate" in the demo name directory), bank 7 after them the effect manager's beam strip and
// glow (0x70004, 0x70005) and the particle effects' pictures from entry 6
// (kDemoFlameImages) and the emitter effects' from entry 12 (kDemoStreakImage); bank 5 the selection's, banks 6, 8 and 12
// the loading screen's, the name entry's and the options' scene's pictures
// (demo_screen_pictures.h) after four gradient entries; bank 10 a gradient under a grid.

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

// Bank 2 entries of the front end's element pictures, past the full-view
// image (0x3DF) so that no entry the game's sprite tables name is taken: a
// panel per panel kind (a frame of kDemoPanelWidth x kDemoPanelHeight texels
// that the kind's model stretches from its upper-left to its lower-right
// corner), the label set's box, the arrows (normal, pulse, left, right), the
// menus' marker, the text strip and the unlock notices.
inline constexpr uint32_t kDemoPanelImages = 0x3E0;
inline constexpr uint32_t kDemoPanelKinds = 30;
inline constexpr uint32_t kDemoPanelWidth = 880;
inline constexpr uint32_t kDemoPanelHeight = 150;
inline constexpr uint32_t kDemoMeasureBoxImage = kDemoPanelImages + kDemoPanelKinds;
inline constexpr uint32_t kDemoArrowImages = kDemoMeasureBoxImage + 1;
inline constexpr uint32_t kDemoMarkerImage = kDemoArrowImages + 4;
inline constexpr uint32_t kDemoTextStripImage = kDemoMarkerImage + 1;
inline constexpr uint32_t kDemoUnlockNoticeImages = kDemoTextStripImage + 1;
inline constexpr uint32_t kDemoUnlockNoticeKinds = 4;

// The one-of-each-kind model of scene bank `scene_bank` names two pictures
// of its own, this image id and the next: bank 5's for scene bank 4, which
// the selection screen holds with it, else bank 2's, which stays loaded.
inline constexpr uint32_t kDemoKindModelImages = kDemoUnlockNoticeImages + kDemoUnlockNoticeKinds;  // bank 2
inline constexpr uint32_t kDemoKindModelScenes = 11;  // two entries per scene bank 0..10
inline constexpr uint32_t kDemoSelectionKindImage = 4;   // bank 5
// The entry selection's base object and cursor marker (bank 2, after the
// kind models), the lock mark of its entry markers and the ranking
// screen's marker (entries the game names).
inline constexpr uint32_t kDemoSelectionBaseImage = kDemoKindModelImages + 2 * kDemoKindModelScenes;
inline constexpr uint32_t kDemoSelectionCursorImage = kDemoSelectionBaseImage + 1;
inline constexpr uint32_t kDemoEntryLockImage = 0x262;
inline constexpr uint32_t kDemoRankingMarkerImage = 0x32A;
inline int32_t DemoKindModelImage(uint32_t scene_bank) {
  if (scene_bank == 4) return static_cast<int32_t>(5 << 16 | kDemoSelectionKindImage);
  return static_cast<int32_t>(2 << 16 | (kDemoKindModelImages + 2 * scene_bank));
}

// Bank 7's particle pictures, as the effect definitions name them: the
// flame grid's four frames, the spark and the soft dot.
inline constexpr uint32_t kDemoFlameImages = 0x00070006;
inline constexpr uint32_t kDemoSparkImage = 0x0007000A;
inline constexpr uint32_t kDemoSoftDotImage = 0x0007000B;
// Then the emitter effects' pictures: the streak, the ribbon strip, the
// haze and a blank white picture.
inline constexpr uint32_t kDemoStreakImage = 0x0007000C;
inline constexpr uint32_t kDemoRibbonImage = 0x0007000D;
inline constexpr uint32_t kDemoHazeImage = 0x0007000E;
inline constexpr uint32_t kDemoBlankImage = 0x0007000F;

// Bank 4's first entry after the grid font's, and the showcase's backdrop
// (its name follows it).
inline constexpr uint32_t kDemoShowcaseImages = 4;
inline constexpr int32_t kDemoShowcaseArtImage = 4 << 16 | kDemoShowcaseImages;
// The plate behind the start screen's prompt (320 x 32 at the centre line's
// 640, 560), a border wider.
inline constexpr uint32_t kDemoPromptPlateWidth = 352;
inline constexpr uint32_t kDemoPromptPlateHeight = 48;

// The bank file, or empty and `error` set when a picture cannot be drawn.
std::vector<uint8_t> BuildDemoPictureBank(uint32_t bank, std::string* error);

}  // namespace korvend::tools
