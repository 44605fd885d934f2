#pragma once
// Writes save content files as the platform layer stores them: a 16-byte
// big-endian frame {format id 100, data version 0x20090909, standard CRC-32
// of the payload, payload size} followed by one whole settings block
// (16,868 bytes) with its save image sealed by the game's own checksums
// (CRC-32 without the final complement).

#include <cstddef>
#include <cstdint>
#include <string>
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
  kRanked,   // a fresh file whose ranking tables hold the demo rankings
  kLoudest,  // a fresh file with the music, effects and voice levels at 15
};

// A settings block of the kind (kDamaged gives the played block).
SaveBytes BuildSettingsBlock(SaveFileKind kind);

// One entry of a ranking table in block 2 (40 bytes: names of up to seven
// characters, score, player count, titles, looks, tally).
struct SaveRankingEntry {
  std::string first_name;
  std::string second_name;  // two-player entries only
  uint32_t score = 0;
  uint32_t tally = 0;
  std::vector<uint8_t> titles;  // up to five title numbers
  uint8_t first_look = 0;       // type | variant << 4
  uint8_t second_look = 0;
};
constexpr size_t kRankingTableEntries = 20;
// Fills block 2's one-player table (at 0) and two-player table (at 800)
// from the lists (best first, at most 20 each; the rest zero) and seals the
// image. False, writing nothing, for a list too long or a name too long.
bool WriteRankingTables(SaveBytes& block, const std::vector<SaveRankingEntry>& one_player,
                        const std::vector<SaveRankingEntry>& two_player);
// The demo folder's rankings: a few entries in each table.
std::vector<SaveRankingEntry> DemoOnePlayerRankings();
std::vector<SaveRankingEntry> DemoTwoPlayerRankings();
// Recomputes every checksum of the save image inside `block`, as the game
// seals it.
void SealSaveImage(SaveBytes& block);
// The frame around `payload`.
SaveBytes FrameSaveContent(const SaveBytes& payload);
SaveBytes BuildSaveFile(SaveFileKind kind);

// "fresh", "played", "damaged" or "ranked"; false for any other name.
bool SaveFileKindFromName(std::string_view name, SaveFileKind& kind);

}  // namespace korvend::tools
