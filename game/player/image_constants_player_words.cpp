#include "game/player/image_constants_player_words.h"

namespace korvend::player {

// Model types 1..3 are the three craft; type 2 is the small body, drawn at
// four fifths of the others' size.
ImageConstant<std::array<PlayerTypeEntry, kPlayerTypes>> PlayerTypeTable{
    "PlayerTypeTable",
    {PlayerTypeEntry{be_u32{1}, be_i32{100}, {}, be_f32{1.0f}}, PlayerTypeEntry{be_u32{2}, be_i32{80}, {}, be_f32{0.8f}},
     PlayerTypeEntry{be_u32{3}, be_i32{120}, {}, be_f32{1.0f}}}};
// Variant n names the craft's colour variant n (red, blue, green, yellow);
// the fifth word lies past them, and the model selection draws the last
// variant for it.
ImageConstant<std::array<be_u32, 5>> PlayerVariantWords{
    "PlayerVariantWords", {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}, be_u32{4}}};

}  // namespace korvend::player
