#pragma once
// Title-image data of the draw path, named by role. kZero and kOne are the
// shared ones of the maths helpers (game/math/image_constants_math.h).

#include "game/core/image_text.h"
#include "game/draw/draw_layer_pool.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

namespace korvend::draw {

extern ImageConstant<be_f32> kHalf;

// The layer of a fresh item (3); also the text code's default layer selector
// and the scene code's constant three.
extern ImageConstant<be_f32> kDefaultLayer;

// An alpha byte to the fade factor's scale and back.
extern ImageConstant<be_f32> kAlphaToUnit;
extern ImageConstant<be_f32> kUnitToAlpha;

// The view bars: the centre line's offset, the layer of the bars, and the
// factor that is also the pack textures' maximum anisotropy.
extern ImageConstant<be_f32> kViewCentreOffset;
extern ImageConstant<be_f32> kBarLayer;
extern ImageConstant<be_f32> kAnisotropyLevel;

// What DrawFormattedItem formats with when its caller gives no format.
extern ImageConstant<core::ImageText<8>> kDefaultNumberFormat;

// The draw layers' base class and the layer class.
extern GuestClassTable<kDrawLayerClassSlotCount> kDrawLayerBaseClass;
extern GuestClassTable<kDrawLayerClassSlotCount> kDrawLayerClass;

}  // namespace korvend::draw
