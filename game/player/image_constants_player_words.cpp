#include "game/player/image_constants_player_words.h"

namespace korvend::player {

ImageConstant<std::array<PlayerTypeEntry, 3>> PlayerTypeTable{
    "PlayerTypeTable",
    {PlayerTypeEntry{be_u32{0x10}, {}}, PlayerTypeEntry{be_u32{0x11}, {}}, PlayerTypeEntry{be_u32{0x12}, {}}}};
ImageConstant<std::array<be_u32, 5>> PlayerVariantWords{
    "PlayerVariantWords", {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}, be_u32{4}}};

}  // namespace korvend::player
