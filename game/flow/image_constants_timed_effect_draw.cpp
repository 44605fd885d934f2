/*
 * Supplies the prompt and the count panel with their image ids, heights, layer, number format and
 * alpha scale. Each definition joins a name, a pinned address and a value. The number format and
 * the alpha scale have other readers too, so a change to either reaches beyond this panel.
 */
#include "game/flow/image_constants_timed_effect_draw.h"

namespace korvend::flow {

// Bank 2 of the demo data holds images at every id used here.
ImageConstant<std::array<be_u32, 3>> PromptImageTable{"PromptImageTable", PinnedAt{0x8201E9E8},
                                                      std::array<be_u32, 3>{0x00020170u, 0u, 0x00020171u}};
ImageConstant<be_f32> kPromptItemLayer{"kPromptItemLayer", PinnedAt{0x820090D8}, be_f32{2.0f}};
ImageConstant<be_f32> kPromptHeight{"kPromptHeight", PinnedAt{0x8201EA48}, be_f32{560.0f}};
ImageConstant<be_f32> kPlayPromptHeight{"kPlayPromptHeight", PinnedAt{0x8201EA44}, be_f32{600.0f}};
ImageConstant<be_f32> kCountPanelHeight{"kCountPanelHeight", PinnedAt{0x8201EA40}, be_f32{640.0f}};
ImageConstant<be_f32> kCountPanelFirstGap{"kCountPanelFirstGap", PinnedAt{0x8201EA1C}, be_f32{12.0f}};
// Indexed by the digit itself, so the order must stay: digit 7 takes entry 7, image 0x000202C7.
ImageConstant<std::array<be_u32, 10>> CountDigitImageTable{
    "CountDigitImageTable", PinnedAt{0x8201E9F4},
    std::array<be_u32, 10>{0x000202C0u, 0x000202C1u, 0x000202C2u, 0x000202C3u, 0x000202C4u, 0x000202C5u,
                           0x000202C6u, 0x000202C7u, 0x000202C8u, 0x000202C9u}};
ImageConstant<core::ImageText<4>> kCountNumberFormat{"kCountNumberFormat", PinnedAt{0x820018C8},
                                                     core::MakeImageText<4>("%d")};
ImageConstant<be_f32> kAlphaScale{"kAlphaScale", PinnedAt{0x82001398}, be_f32{255.0f}};

}  // namespace korvend::flow
