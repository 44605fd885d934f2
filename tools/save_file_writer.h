#pragma once
// Writes save content files as the platform layer stores them: a 16-byte
// big-endian frame {format id 100, data version 0x20090909, standard CRC-32
// of the payload, payload size} followed by one whole settings block
// (16,868 bytes) with its save image sealed by the game's own checksums
// (CRC-32 without the final complement).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvend::tools {

using SaveBytes = std::vector<uint8_t>;

constexpr size_t kSettingsBlockBytes = 16868;
constexpr size_t kSaveFrameBytes = 16;
// Where the save image and its parts lie inside a settings block.
constexpr size_t kBlockImageOffset = 484;
constexpr size_t kImageBlock1Offset = 76;
constexpr size_t kImageBlock2Offset = 8272;

enum class SaveFileKind {
  kFresh,    // the default settings and a fresh image
  kPlayed,   // awards, options and both data blocks filled, sealed
  kDamaged,  // a played file with one payload byte changed after framing
};

// A settings block of the kind (kDamaged gives the played block).
SaveBytes BuildSettingsBlock(SaveFileKind kind);
// Recomputes every checksum of the save image inside `block`, as the game
// seals it.
void SealSaveImage(SaveBytes& block);
// The frame around `payload`.
SaveBytes FrameSaveContent(const SaveBytes& payload);
SaveBytes BuildSaveFile(SaveFileKind kind);

// "fresh", "played" or "damaged"; false for any other name.
bool SaveFileKindFromName(std::string_view name, SaveFileKind& kind);

}  // namespace korvend::tools
