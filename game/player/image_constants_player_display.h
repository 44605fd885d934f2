#pragma once
// Constants of the title image that the player's screen display reads: the
// aim reticle's object, frame and fade, its two node counters, and the
// head-up display's icons, lives and energy number. Positions are in the
// view's pixels (origin top left).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <array>

namespace korvend::player {

using DisplayName = ImageText<16>;
using ScreenPoint = std::array<be_f32, 2>;

inline constexpr int kVariantIcons = 16;  // one icon per roster variant

// The reticle object: its model and the layer word of its set-up.
extern ImageConstant<be_u32> kReticleModel;
extern ImageConstant<be_f32> kReticleLayer;

// The reticle's frame: the half-screen factor of the view size, the share
// of the half screen it may leave the centre by, the aim height factor (also
// the fade's fall per frame outside special mode), the aim distance offset,
// the ease-in time in seconds and the full fade.
extern ImageConstant<be_f32> kReticleHalfScreen;
extern ImageConstant<be_f32> kReticleMargin;
extern ImageConstant<be_f32> kReticleHeightFactor;
extern ImageConstant<be_f32> kReticleDistanceOffset;
extern ImageConstant<be_f32> kReticleEaseTime;
extern ImageConstant<be_f32> kReticleFullFade;
// Its nodes: the common idle form, the idle forms of players 0 and 1 in a
// roster game, the engage, the engaged loop and the release.
extern ImageConstant<DisplayName> kReticleIdleNode;
extern ImageConstant<std::array<DisplayName, 2>> kReticlePlayerIdleNodes;
extern ImageConstant<DisplayName> kReticleEngageNode;
extern ImageConstant<DisplayName> kReticleLoopNode;
extern ImageConstant<DisplayName> kReticleReleaseNode;

// The counters beside an engaged reticle: the centre factor Q of the view
// size taken off the reticle's place, the offsets of the two labels and two
// numbers (label, count, label, total), their number format and digits.
extern ImageConstant<be_f32> kReticleCentreFactor;
extern ImageConstant<std::array<ScreenPoint, 4>> kReticleCounterOffsets;
extern ImageConstant<ImageText<8>> kDisplayNumberFormat;
extern ImageConstant<std::array<be_u32, 10>> kDisplayDigits;

// The head-up display: every item's layer, the places of the type icon and
// the variant frame, the lives (one icon in the front end, the row's start
// and step, then icon, times sign and number from three lives on) and the
// energy number, scaled from the shown share by kEnergyDisplayScale.
extern ImageConstant<be_f32> kHudLayer;
extern ImageConstant<ScreenPoint> kHudTypeIconPlace;
extern ImageConstant<ScreenPoint> kHudFramePlace;
extern ImageConstant<ScreenPoint> kHudFrontEndLifePlace;
extern ImageConstant<ScreenPoint> kHudLivesRowPlace;
extern ImageConstant<be_f32> kHudLivesRowStep;
extern ImageConstant<std::array<ScreenPoint, 3>> kHudLivesCountPlaces;
extern ImageConstant<ScreenPoint> kHudEnergyPlace;
extern ImageConstant<be_f32> kEnergyDisplayScale;
// The variant icons of the three icon sets (model types 2, 3, every other).
extern ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsOther;
extern ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsTypeTwo;
extern ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsTypeThree;

}  // namespace korvend::player

namespace korvend::player {

// A pair of animation labels: where an animation starts and where it ends.
struct DisplayAnim {
  DisplayName start;
  DisplayName end;
};

// The scene slots: the front-end marker's place, scale and layer; the
// badge's nodes of players 0 and 1; the pop-ups' nodes of slots 2, 3 and 7
// and their open, loop and close animations (the marker's too); the
// resident figure's idle, active start, active loop and close animations;
// the emblem's twelve type-and-variant nodes (type-major) and its
// animations by roster mode 0..2.
extern ImageConstant<be_f32> kMarkerX;
extern ImageConstant<be_f32> kMarkerY;
extern ImageConstant<be_f32> kMarkerScale;
extern ImageConstant<be_f32> kDisplayLayer;
extern ImageConstant<std::array<DisplayName, 2>> kBadgeNodes;
extern ImageConstant<std::array<DisplayName, 3>> kPopupNodes;
extern ImageConstant<DisplayAnim> kPopupOpenAnim;
extern ImageConstant<DisplayAnim> kPopupLoopAnim;
extern ImageConstant<DisplayAnim> kPopupCloseAnim;
extern ImageConstant<DisplayAnim> kResidentIdleAnim;
extern ImageConstant<DisplayAnim> kResidentActiveStartAnim;
extern ImageConstant<DisplayAnim> kResidentActiveLoopAnim;
extern ImageConstant<DisplayAnim> kResidentCloseAnim;
inline constexpr int kEmblemTypes = 3;
inline constexpr int kEmblemVariants = 4;
extern ImageConstant<std::array<DisplayName, kEmblemTypes * kEmblemVariants>> kEmblemNode;
extern ImageConstant<std::array<DisplayAnim, 3>> kEmblemAnim;

}  // namespace korvend::player
