#pragma once
// Builds sprite-animation files as the game loads them: little-endian, the
// entry list at offset 0 ended by a zero word, then each entry (60 bytes),
// its channel table of six {key count, key offset} records and the key
// arrays. Damage variants break one rule of the file's check each.

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::tools {

struct SpriteAnimKeySpec {
  float time = 0.0f;
  float value = 0.0f;
  float tangent_in = 0.0f;
  float tangent_out = 0.0f;
};

struct SpriteAnimEntrySpec {
  uint32_t word0 = 0;
  int32_t start_frame = 0;
  int32_t end_frame = 30;
  int32_t frame_count = 30;
  std::array<float, 3> vector_a{};
  std::array<float, 3> vector_b{};
  std::array<float, 3> vector_c{};
  // Channels 0..2 give output A, 3..5 output B; empty: no keys.
  std::array<std::vector<SpriteAnimKeySpec>, 6> channels;
};

std::vector<uint8_t> BuildSpriteAnimTable(const std::vector<SpriteAnimEntrySpec>& entries);

enum class SpriteAnimDamage {
  kListUnended,       // no zero word ends the entry list
  kEntryOutside,      // an entry offset past the end
  kEntryMisaligned,   // an entry offset that is not a multiple of 4
  kEntryTwice,        // one entry listed twice
  kSharedChannels,    // two entries share one channel table
  kChannelsOutside,   // a channel table past the end
  kKeysMissing,       // a channel with keys and no key array
  kKeysOutside,       // a key array running past the end
  kKeyCountTooLarge,  // a key count beyond what the curves read
};

inline constexpr SpriteAnimDamage kAllSpriteAnimDamages[] = {
    SpriteAnimDamage::kListUnended,     SpriteAnimDamage::kEntryOutside,    SpriteAnimDamage::kEntryMisaligned,
    SpriteAnimDamage::kEntryTwice,      SpriteAnimDamage::kSharedChannels,  SpriteAnimDamage::kChannelsOutside,
    SpriteAnimDamage::kKeysMissing,     SpriteAnimDamage::kKeysOutside,     SpriteAnimDamage::kKeyCountTooLarge,
};

const char* SpriteAnimDamageName(SpriteAnimDamage damage);
// The demo file with one rule broken.
std::vector<uint8_t> BuildDamagedSpriteAnimTable(SpriteAnimDamage damage);

// The demo data's file: eight entries with keyed curves, one of frame count
// 1, then the stage nodes' two tracks: 8, a looping circle of 180 frames,
// and 9, a one-way sweep of 300 frames; the player's clips and the ground's
// course follow.
inline constexpr int32_t kDemoNodeLoopTrack = 8;
inline constexpr int32_t kDemoNodeSweepTrack = 9;
std::vector<SpriteAnimEntrySpec> DemoSpriteAnimTable();

// The player's clips, which follow the node tracks in the demo table: ids
// 10 to 228, the knock clips 169 and 170, the directional recoils 224 to
// 227 (ahead, right, behind, left) and the model-hit jolt 228; the others
// short entries without keys.
inline constexpr int32_t kFirstPlayerClipId = 10;
inline constexpr int32_t kKnockClipOdd = 169;
inline constexpr int32_t kKnockClipEven = 170;
inline constexpr int32_t kRecoilAheadClip = 224;
inline constexpr int32_t kModelHitClip = 228;
inline constexpr int32_t kLastPlayerClipId = 228;
std::vector<SpriteAnimEntrySpec> PlayerSpriteAnimClips();

// The ground's course, after the player's clips: the demo stage's track.
inline constexpr int32_t kDemoGroundTrackId = 229;

}  // namespace korvend::tools
