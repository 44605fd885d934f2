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

namespace korvend::player {

// The gauge and meter slots. The dial's value from the speed lever: below
// the low edge ((x - edge) x slope) x scale + base, up to zero
// (x x slope) x scale + base, above ((one + x) x slope) x scale; a lever
// pulled back outside states 1, 4 and 6 is scaled first. Its nodes A
// (normal) and B (special mode).
extern ImageConstant<be_f32> kDialNegativeScale;
extern ImageConstant<be_f32> kDialLowSlope;
extern ImageConstant<be_f32> kDialLowScale;
extern ImageConstant<be_f32> kDialLowBase;
extern ImageConstant<be_f32> kDialMidSlope;
extern ImageConstant<be_f32> kDialMidScale;
extern ImageConstant<be_f32> kDialMidBase;
extern ImageConstant<be_f32> kDialHighScale;
extern ImageConstant<DisplayName> kDialNodeA;
extern ImageConstant<DisplayName> kDialNodeB;
// The meter warning's levels: above the first none, above the second level
// 1, above the third level 2, else 3; and each level's animation (1..3).
extern ImageConstant<be_f32> kWarnLevel1;
extern ImageConstant<be_f32> kWarnLevel2;
extern ImageConstant<be_f32> kWarnLevel3;
extern ImageConstant<std::array<DisplayAnim, 3>> kWarnAnim;
// The dial's low edge is the first warning level's value, and its high
// slope the hit sounds' interval (image_constants_player.h).
inline ImageConstant<be_f32>& kDialLowEdge = kWarnLevel1;
// The alert: the gauge height's ramp rate over the rise and fall (the third
// warning level's value), where they start, the fall's span and the hold
// level; its node and its six animations.
inline ImageConstant<be_f32>& kAlertTimeScale = kWarnLevel3;
extern ImageConstant<be_f32> kAlertRiseStart;
extern ImageConstant<be_f32> kAlertFallStart;
extern ImageConstant<be_f32> kAlertFallSpan;
extern ImageConstant<DisplayName> kAlertNode;
extern ImageConstant<DisplayAnim> kAlertIdleAnim;
extern ImageConstant<DisplayAnim> kAlertRiseAnim;
extern ImageConstant<DisplayAnim> kAlertHoldAnim;
extern ImageConstant<DisplayAnim> kAlertFlagAnim;
extern ImageConstant<DisplayAnim> kAlertFlagLoopAnim;
extern ImageConstant<DisplayAnim> kAlertFallAnim;
// The gauge: where the fill is created, where frame and fill stand (their
// pivot too), the fill's nodes A (filling) and B (full or special mode) and
// the frame's node.
extern ImageConstant<be_f32> kGaugeCreateX;
extern ImageConstant<be_f32> kGaugeCreateY;
extern ImageConstant<be_f32> kGaugeX;
extern ImageConstant<be_f32> kGaugeY;
extern ImageConstant<DisplayName> kGaugeNodeA;
extern ImageConstant<DisplayName> kGaugeNodeB;
extern ImageConstant<DisplayName> kGaugeFrameNode;
// The energy bar's animation runs over the energy number's scale
// (kEnergyDisplayScale): its time is that share of the maximum.
inline ImageConstant<be_f32>& kMeterBarTime = kEnergyDisplayScale;
// The second resident figure's idle, active start, active loop and close.
extern ImageConstant<DisplayAnim> kResident9IdleAnim;
extern ImageConstant<DisplayAnim> kResident9ActiveStartAnim;
extern ImageConstant<DisplayAnim> kResident9ActiveLoopAnim;
extern ImageConstant<DisplayAnim> kResident9CloseAnim;

// The edge band: its layer, the turn of a right and of a left strip and the
// share of its thickness when all four edges show.
extern ImageConstant<be_f32> kEdgeBandLayer;
extern ImageConstant<be_f32> kEdgeRightAngle;
extern ImageConstant<be_f32> kEdgeLeftAngle;
extern ImageConstant<be_f32> kEdgeThickness;

// The other player's marker and its companion: their nodes by record
// index and the set-up's layer; the mirror of a point behind the view; the
// depth beyond which the marker lifts (lift = one - |z| x rate, shifting y
// by lift x scale + base) and always points; the clamp box; the screen
// centre; the outer box (the far target's ray) and the inner box (the
// marker's place) by their half sizes; the far targets; the companion's
// narrowing base.
extern ImageConstant<std::array<DisplayName, 2>> kMarkerNodes;
extern ImageConstant<std::array<DisplayName, 2>> kMarkerCompanionNodes;
extern ImageConstant<be_f32> kMarkerLayer;
extern ImageConstant<be_f32> kMarkerMirrorWidth;
extern ImageConstant<be_f32> kMarkerMirrorHeight;
extern ImageConstant<be_f32> kMarkerDepthThreshold;
extern ImageConstant<be_f32> kMarkerLiftRate;
extern ImageConstant<be_f32> kMarkerLiftScale;
extern ImageConstant<be_f32> kMarkerLiftBase;
extern ImageConstant<be_f32> kMarkerClampLow;
extern ImageConstant<be_f32> kMarkerClampHighX;
extern ImageConstant<be_f32> kMarkerClampHighY;
extern ImageConstant<be_f32> kMarkerCentreX;
extern ImageConstant<be_f32> kMarkerCentreY;
extern ImageConstant<be_f32> kMarkerOuterHalfWidth;
extern ImageConstant<be_f32> kMarkerOuterHalfHeight;
extern ImageConstant<be_f32> kMarkerInnerHalfWidth;
extern ImageConstant<be_f32> kMarkerInnerHalfHeight;
extern ImageConstant<be_f32> kMarkerFarTargetX;
extern ImageConstant<be_f32> kMarkerFarTargetY;
extern ImageConstant<be_f32> kMarkerFarTargetDefault;
extern ImageConstant<be_f32> kMarkerCompanionBase;

}  // namespace korvend::player
