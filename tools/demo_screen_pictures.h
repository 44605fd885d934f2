#pragma once
// The pictures of the demo loading screen (scene bank 5, pictures in image
// bank 6, which 'GSWT' holds) and of the name entry (scene bank 6, pictures
// in image bank 8, which the name entry holds): one per node of the screen's
// model, in the model's node order, each a label of its own at the place
// the node's picture stands. The banks keep their gradient entries first;
// node k's picture is entry DemoScreenPictureEntry(bank) + k.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoLoadingScreenImageBank = 6;
inline constexpr uint32_t kDemoNameEntryImageBank = 8;
// The options' scene (scene bank 10 model 0, pictures in image bank 12,
// which the scene's task holds).
inline constexpr uint32_t kDemoSceneImageBank = 12;
// The scene's frames: it plays once, its music fading out before the end.
inline constexpr float kDemoSceneEndTime = 240.0f;
// Its first pictures are cards shown one after the other, each for a span
// of the scene's frames.
inline constexpr uint32_t kDemoSceneCards = 3;
inline constexpr float kDemoSceneCardSpan = kDemoSceneEndTime / kDemoSceneCards;
// Four gradient entries come first; bank 8 keeps entries 0 to 0x13F for the
// name entry's own sprites (the name's characters from 0, the slot marks
// from 0x50, the digits from 0x60, the wheel window from 0x100).
inline constexpr uint32_t kDemoScreenPictureEntry = 4;
inline constexpr uint32_t kDemoNameEntryPictureEntry = 0x140;
// The title image's name wheel (the delete and end marks follow its last
// character), the entries of its characters and of the wheel window (entry
// k under the cursor at character k + 5), and their sizes in texels.
inline constexpr std::string_view kDemoNameWheel = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-_&'*+/:#@$%=~";
inline constexpr uint32_t kDemoWheelSize = 57;
inline constexpr uint32_t kDemoNameCharEntry = 0;
inline constexpr uint32_t kDemoWheelWindowEntry = 0x100;
inline constexpr uint32_t kDemoWheelWindowLead = 5;
inline constexpr uint32_t kDemoNameCharSize = 40;
inline constexpr uint32_t kDemoWheelGlyphSize = 56;
inline constexpr uint32_t DemoScreenPictureEntry(uint32_t bank) {
  return bank == kDemoNameEntryImageBank ? kDemoNameEntryPictureEntry : kDemoScreenPictureEntry;
}

struct ScreenPicture {
  std::string node;
  std::string text;  // what the picture shows
  float x = 0.0f;    // top-left corner on the screen
  float y = 0.0f;
  uint32_t width = 0;  // texels, drawn at `scale`
  uint32_t height = 0;
  float scale = 1.0f;
};

std::vector<ScreenPicture> DemoLoadingScreenPictures();
std::vector<ScreenPicture> DemoNameEntryPictures();
std::vector<ScreenPicture> DemoOptionsScenePictures();

// The image id of picture k of `bank`.
inline int32_t DemoScreenPictureImage(uint32_t bank, size_t k) {
  return static_cast<int32_t>(bank << 16 | (DemoScreenPictureEntry(bank) + static_cast<uint32_t>(k)));
}

}  // namespace korvend::tools
