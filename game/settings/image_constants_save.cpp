#include "game/settings/image_constants_save.h"

#include <array>
#include <cstddef>

namespace korvend::settings {
namespace {

// Block 2 holds the score board's two ranking tables of 20 entries of 40
// bytes: names at 0 and 8, the score at 16, the player count at 20, the
// title count and five title numbers at 21..26, the looks at 30 and 31, the
// tally at 32.
constexpr size_t kEntries = 20;
constexpr size_t kEntryBytes = 40;
constexpr size_t kTwoPlayerTable = kEntries * kEntryBytes;
constexpr size_t kSecondName = 8;
constexpr size_t kScore = 16;
constexpr size_t kPlayerCount = 20;
constexpr size_t kTitleCount = 21;
constexpr size_t kTitles = 22;
constexpr size_t kTitleSlots = 5;
constexpr size_t kFirstLook = 30;
constexpr size_t kSecondLook = 31;
constexpr size_t kTally = 32;
constexpr uint8_t kNoTitle = 0xFF;

// A fresh save's tables: every place filled, best first, without titles.
constexpr uint32_t kOnePlayerTopScore = 10000;
constexpr uint32_t kOnePlayerScoreStep = 500;
constexpr uint32_t kOnePlayerTopTally = 400;
constexpr uint32_t kOnePlayerTallyStep = 15;
constexpr uint32_t kTwoPlayerTopScore = 16000;
constexpr uint32_t kTwoPlayerScoreStep = 800;
constexpr uint32_t kTwoPlayerTopTally = 640;
constexpr uint32_t kTwoPlayerTallyStep = 24;
constexpr std::array<const char*, 10> kNames = {"KOR", "AST", "BRI", "VEL", "NOX", "SUN", "ORA", "TIK", "REN", "LUM"};
// Looks cycle through the three types and four variants.
constexpr uint8_t Look(size_t k) { return static_cast<uint8_t>((k % 3) | ((k / 3) % 4) << 4); }

constexpr void PutWord(SaveBlock2& b, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) b.table[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

constexpr void PutName(SaveBlock2& b, size_t at, const char* name) {
  for (size_t i = 0; name[i] != '\0'; ++i) b.table[at + i] = static_cast<uint8_t>(name[i]);
}

constexpr void PutEntry(SaveBlock2& b, size_t at, uint32_t score, uint32_t tally, uint8_t players) {
  PutWord(b, at + kScore, score);
  b.table[at + kPlayerCount] = players;
  b.table[at + kTitleCount] = 0;
  for (size_t s = 0; s < kTitleSlots; ++s) b.table[at + kTitles + s] = kNoTitle;
  PutWord(b, at + kTally, tally);
}

constexpr SaveBlock2 DefaultTables() {
  SaveBlock2 b{};
  for (size_t k = 0; k < kEntries; ++k) {
    const uint32_t n = static_cast<uint32_t>(k);
    const size_t one = k * kEntryBytes;
    PutEntry(b, one, kOnePlayerTopScore - n * kOnePlayerScoreStep, kOnePlayerTopTally - n * kOnePlayerTallyStep, 1);
    PutName(b, one, kNames[k % kNames.size()]);
    b.table[one + kFirstLook] = Look(k);
    const size_t two = kTwoPlayerTable + k * kEntryBytes;
    PutEntry(b, two, kTwoPlayerTopScore - n * kTwoPlayerScoreStep, kTwoPlayerTopTally - n * kTwoPlayerTallyStep, 2);
    PutName(b, two, kNames[k % kNames.size()]);
    PutName(b, two + kSecondName, kNames[(k + 3) % kNames.size()]);
    b.table[two + kFirstLook] = Look(k);
    b.table[two + kSecondLook] = Look(k + 1);
  }
  return b;
}

}  // namespace

ImageConstant<SaveBlock2> kSaveBlock2Default{"SaveBlock2Default", PinnedAt{0x82000808}, DefaultTables()};

}  // namespace korvend::settings
