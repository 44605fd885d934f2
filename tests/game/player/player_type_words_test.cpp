// What the scene layer's modes ask of the player words.

#include "game/player/image_constants_player_words.h"
#include "game/player/player_type_words.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::player {
namespace {

// Looks up entries by choice number, wrapping by 3 for types and 5 for variants. Negative numbers
// wrap upwards: -4 gives type entry 2 and variant word 1, where a plain C++ remainder would give a
// negative index.
TEST(PlayerTypeWordsTest, ChoiceNumbersWrapOntoTheTables) {
  LoadTitleImage();
  struct Case {
    int32_t n;
    size_t type_entry;
    size_t variant_word;
  };
  const Case cases[] = {{0, 0, 0}, {4, 1, 4}, {5, 2, 0}, {7, 1, 2}, {-1, 2, 4}, {-4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(GetPlayerTypeWord(c.n), uint32_t{(*PlayerTypeTable)[c.type_entry].type_word});
    EXPECT_EQ(GetPlayerVariantWord(c.n), uint32_t{(*PlayerVariantWords)[c.variant_word]});
  }
  EXPECT_NE(GetPlayerTypeWord(0), GetPlayerTypeWord(1)) << "the authored table tells entries apart";
}

}  // namespace
}  // namespace korvend::player
