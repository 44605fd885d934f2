#include "game/draw/image_constants_draw.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"

namespace korvend::draw {

ImageConstant<be_f32> kHalf{"kHalf", be_f32{0.5f}};

// Not kZero (which would put fresh items in pass 1) and a valid index of the
// text code's layer table. The same word is the scene code's three: the
// default draw layer of a scene object and the 3 of the Hermite basis.
ImageConstant<be_f32> kDefaultLayer{"kDefaultLayer", PinnedAt{0x82001400}, be_f32{3.0f}};

ImageConstant<be_f32> kAlphaToUnit{"kAlphaToUnit", be_f32{1.0f / 255.0f}};
ImageConstant<be_f32> kUnitToAlpha{"kUnitToAlpha", be_f32{255.0f}};

// With a factor of 2 each bar is amount x kViewCentreOffset high: at full
// amount a 720-line view keeps the middle 540 lines.
ImageConstant<be_f32> kViewCentreOffset{"kViewCentreOffset", be_f32{90.0f}};
ImageConstant<be_f32> kBarLayer{"kBarLayer", be_f32{17.0f}};
ImageConstant<be_f32> kAnisotropyLevel{"kAnisotropyLevel", be_f32{2.0f}};

ImageConstant<core::ImageText<8>> kDefaultNumberFormat{"kDefaultNumberFormat", core::MakeImageText<8>("%d")};

// Slot 0 runs on every layer at each reset; slots 1 and 2 hand out and take
// back pool entries. The base class keeps the same operations, so a layer
// stays usable after the exit-time destructor has put it back to the base.
GuestClassTable<kDrawLayerClassSlotCount> kDrawLayerBaseClass{
    "kDrawLayerBaseClass", PinnedAt{0x8208CB24},
    {GuestSlot<&ResetDrawLayer>(), GuestSlot<&AllocDrawLayerEntry>(), GuestSlot<&ReleaseDrawLayerEntry>()}};
GuestClassTable<kDrawLayerClassSlotCount> kDrawLayerClass{
    "kDrawLayerClass", PinnedAt{0x8208CB40},
    {GuestSlot<&ResetDrawLayer>(), GuestSlot<&AllocDrawLayerEntry>(), GuestSlot<&ReleaseDrawLayerEntry>()}};

}  // namespace korvend::draw
