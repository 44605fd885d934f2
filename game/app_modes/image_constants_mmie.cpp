/*
 * Packs the error messages into one block of NUL-terminated texts at compile time and turns a
 * message number into guest addresses inside it. LayOut walks kMessages and yields the block
 * together with the offset of each text. The block becomes the image constant, the offsets stay on
 * the host side, and the lookup functions add the two.
 */
#include "game/app_modes/image_constants_mmie.h"

#include <string_view>
#include <utility>

namespace korvend::app_modes {
namespace {

// One message's texts. An entry's index in kMessages plus one is the number SelectMmieMessage
// returns, so moving an entry changes which error shows it.
struct MessageText {
  std::string_view heading;
  std::string_view second_line;  // empty: none
  std::string_view body;
};

// Each heading and the second line end their own line, so the next text
// starts below them.
constexpr std::array<MessageText, kMmieMessageCount> kMessages{{
    {"Storage Error\n", "", "The storage device was removed."},
    {"Storage Error\n", "", "The storage device is full."},
    {"Storage Error\n", "", "The saved data is damaged."},
    {"Storage Error\n", "", "The saved data could not be written."},
    {"Storage Error\n", "", "The saved data could not be read."},
    {"Error\n", "", "An unknown storage error occurred."},
    {"Storage Error\n", "", "No storage device is selected."},
    {"Storage Error\n", "", "The saved data belongs to another profile."},
    {"Sign-in\n", "", "The profile was signed out."},
    {"Controller\n", "", "The controller was disconnected."},
    {"Disc Error\n", "The disc could not be read.\n", "Clean the disc and start the game again."},
    {"Network\n", "", "The connection was lost."},
    {"Network\n", "", "The session has ended."},
    {"Network\n", "", "The host has left the session."},
    {"Network\n", "", "A network error occurred."},
    {"Content\n", "", "The content is damaged."},
    {"Content\n", "", "The content is not available."},
    {"Content\n", "", "The content could not be found."},
    {"Content\n", "", "The content cannot be used."},
    {"Content\n", "", "A content error occurred."},
    {"Error\n", "", "A system error occurred."},
}};

// Byte offsets from the start of the text block, not guest addresses.
struct TextOffsets {
  uint32_t heading;
  uint32_t second_line;  // 0: none (offset 0 is message 1's heading)
  uint32_t body;
};

using Offsets = std::array<TextOffsets, kMmieMessageCount>;
using Block = std::array<char, kMmieTextBlockSize>;

// Lays the texts out in message order, each followed by its NUL.
consteval std::pair<Block, Offsets> LayOut() {
  Block block{};
  Offsets offsets{};
  uint32_t at = 0;
  // Appends one text and returns where it starts. The first heading has 14 characters and a NUL,
  // so message 1's body starts at 15; that body takes 31 and a NUL, which puts message 2's heading
  // at 47.
  auto put = [&](std::string_view text) {
    // A throw cannot be evaluated at compile time, so texts that outgrow the block stop the build.
    // The extra 1 counts the NUL.
    if (at + text.size() + 1 > kMmieTextBlockSize) throw "the message texts do not fit their area";
    const uint32_t start = at;
    for (char c : text) block[at++] = c;
    block[at++] = '\0';
    return start;
  };
  for (size_t i = 0; i < kMessages.size(); ++i) {
    offsets[i].heading = put(kMessages[i].heading);
    // An empty second line takes no bytes in the block, not even a NUL.
    offsets[i].second_line = kMessages[i].second_line.empty() ? 0 : put(kMessages[i].second_line);
    offsets[i].body = put(kMessages[i].body);
  }
  return {block, offsets};
}

constexpr auto kLayout = LayOut();

// Messages count from 1. A 0 turns into a huge index and 22 into index 21, and at() throws for
// both instead of reading past the table.
const TextOffsets& OffsetsOf(int32_t message) { return kLayout.second.at(static_cast<size_t>(message - 1)); }

}  // namespace

ImageConstant<be_f32> kMmiePenX{"kMmiePenX", PinnedAt{0x82013940}, be_f32{160.0f}};
ImageConstant<be_f32> kMmiePenY{"kMmiePenY", PinnedAt{0x8201F288}, be_f32{240.0f}};
// One second at 60 frames a second: long enough that the press which caused
// the error cannot also dismiss its message.
ImageConstant<be_i32> kMmieDismissFrames{"kMmieDismissFrames", be_i32{60}};

ImageConstant<Block> kMmieMessageTexts{"kMmieMessageTexts", PinnedAt{0x8201ED48}, kLayout.first};

uint32_t MmieHeadingText(int32_t message) { return kMmieMessageTexts.address() + OffsetsOf(message).heading; }

uint32_t MmieBodyText(int32_t message) { return kMmieMessageTexts.address() + OffsetsOf(message).body; }

// Passes "no second line" on as address 0, which the draw code tests before drawing.
uint32_t MmieSecondLineText(int32_t message) {
  const uint32_t offset = OffsetsOf(message).second_line;
  return offset != 0 ? kMmieMessageTexts.address() + offset : 0;
}

}  // namespace korvend::app_modes
