#include "game/player/image_constants_player_display.h"

namespace korvend::player {
namespace {

constexpr std::array<be_u32, kVariantIcons> IconRun(uint32_t first) {
  std::array<be_u32, kVariantIcons> icons{};
  for (uint32_t v = 0; v < kVariantIcons; ++v) icons[v] = be_u32{first + v};
  return icons;
}

}  // namespace

// Bank 2, entry 7: the reticle's model.
ImageConstant<be_u32> kReticleModel{"kReticleModel", be_u32{0x00020007u}};
ImageConstant<be_f32> kReticleLayer{"kReticleLayer", be_f32{1.0f}};

// The reticle may leave the centre by 90 % of the half screen; it sits a
// third of the height ahead of the craft, 200 units nearer than the aim
// distance, and eases in over half a second.
ImageConstant<be_f32> kReticleHalfScreen{"kReticleHalfScreen", be_f32{0.5f}};
ImageConstant<be_f32> kReticleMargin{"kReticleMargin", be_f32{0.9f}};
ImageConstant<be_f32> kReticleHeightFactor{"kReticleHeightFactor", be_f32{0.1f}};
ImageConstant<be_f32> kReticleDistanceOffset{"kReticleDistanceOffset", be_f32{200.0f}};
ImageConstant<be_f32> kReticleEaseTime{"kReticleEaseTime", be_f32{0.5f}};
ImageConstant<be_f32> kReticleFullFade{"kReticleFullFade", be_f32{1.0f}};
ImageConstant<DisplayName> kReticleIdleNode{"kReticleIdleNode", MakeImageText<16>("sight_idle")};
ImageConstant<std::array<DisplayName, 2>> kReticlePlayerIdleNodes{
    "kReticlePlayerIdleNodes", {MakeImageText<16>("sight_idle_1p"), MakeImageText<16>("sight_idle_2p")}};
ImageConstant<DisplayName> kReticleEngageNode{"kReticleEngageNode", MakeImageText<16>("sight_engage")};
ImageConstant<DisplayName> kReticleLoopNode{"kReticleLoopNode", MakeImageText<16>("sight_locked")};
ImageConstant<DisplayName> kReticleReleaseNode{"kReticleReleaseNode", MakeImageText<16>("sight_release")};

// The counters are placed in the view's own pixels, to the reticle's right.
ImageConstant<be_f32> kReticleCentreFactor{"kReticleCentreFactor", be_f32{0.0f}};
ImageConstant<std::array<ScreenPoint, 4>> kReticleCounterOffsets{
    "kReticleCounterOffsets",
    {ScreenPoint{be_f32{48.0f}, be_f32{-40.0f}}, ScreenPoint{be_f32{112.0f}, be_f32{-40.0f}},
     ScreenPoint{be_f32{48.0f}, be_f32{-8.0f}}, ScreenPoint{be_f32{112.0f}, be_f32{-8.0f}}}};
ImageConstant<ImageText<8>> kDisplayNumberFormat{"kDisplayNumberFormat", MakeImageText<8>("%d")};
// Image bank 2's 24 x 32 digits.
ImageConstant<std::array<be_u32, 10>> kDisplayDigits{
    "kDisplayDigits",
    {be_u32{0x20483u}, be_u32{0x20484u}, be_u32{0x20485u}, be_u32{0x20486u}, be_u32{0x20487u}, be_u32{0x20488u},
     be_u32{0x20489u}, be_u32{0x2048Au}, be_u32{0x2048Bu}, be_u32{0x2048Cu}}};

// The display runs along the view's bottom left; the energy reads 0..100.
ImageConstant<be_f32> kHudLayer{"kHudLayer", be_f32{2.0f}};
ImageConstant<ScreenPoint> kHudTypeIconPlace{"kHudTypeIconPlace", {be_f32{40.0f}, be_f32{600.0f}}};
ImageConstant<ScreenPoint> kHudFramePlace{"kHudFramePlace", {be_f32{120.0f}, be_f32{600.0f}}};
ImageConstant<ScreenPoint> kHudFrontEndLifePlace{"kHudFrontEndLifePlace", {be_f32{124.0f}, be_f32{604.0f}}};
ImageConstant<ScreenPoint> kHudLivesRowPlace{"kHudLivesRowPlace", {be_f32{124.0f}, be_f32{604.0f}}};
ImageConstant<be_f32> kHudLivesRowStep{"kHudLivesRowStep", be_f32{36.0f}};
ImageConstant<std::array<ScreenPoint, 3>> kHudLivesCountPlaces{
    "kHudLivesCountPlaces",
    {ScreenPoint{be_f32{124.0f}, be_f32{604.0f}}, ScreenPoint{be_f32{160.0f}, be_f32{604.0f}},
     ScreenPoint{be_f32{188.0f}, be_f32{604.0f}}}};
ImageConstant<ScreenPoint> kHudEnergyPlace{"kHudEnergyPlace", {be_f32{320.0f}, be_f32{640.0f}}};
ImageConstant<be_f32> kEnergyDisplayScale{"kEnergyDisplayScale", be_f32{100.0f}};
ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsOther{"kVariantIconsOther", IconRun(0x00020230u)};
ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsTypeTwo{"kVariantIconsTypeTwo", IconRun(0x00020240u)};
ImageConstant<std::array<be_u32, kVariantIcons>> kVariantIconsTypeThree{"kVariantIconsTypeThree",
                                                                        IconRun(0x00020250u)};

}  // namespace korvend::player

namespace korvend::player {
namespace {

consteval DisplayAnim Anim(const char* start, const char* end) {
  return {MakeImageText<16>(start), MakeImageText<16>(end)};
}

consteval std::array<DisplayName, kEmblemTypes * kEmblemVariants> EmblemNodes() {
  const char* names[] = {"em_t0_v0", "em_t0_v1", "em_t0_v2", "em_t0_v3", "em_t1_v0", "em_t1_v1",
                         "em_t1_v2", "em_t1_v3", "em_t2_v0", "em_t2_v1", "em_t2_v2", "em_t2_v3"};
  std::array<DisplayName, kEmblemTypes * kEmblemVariants> nodes{};
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = MakeImageText<16>(names[i]);
  return nodes;
}

}  // namespace

// The front-end marker sits at the view's top right, at full size.
ImageConstant<be_f32> kMarkerX{"kMarkerX", be_f32{1120.0f}};
ImageConstant<be_f32> kMarkerY{"kMarkerY", be_f32{80.0f}};
ImageConstant<be_f32> kMarkerScale{"kMarkerScale", be_f32{1.0f}};
ImageConstant<be_f32> kDisplayLayer{"kDisplayLayer", be_f32{2.0f}};
ImageConstant<std::array<DisplayName, 2>> kBadgeNodes{
    "kBadgeNodes", {MakeImageText<16>("badge_1p"), MakeImageText<16>("badge_2p")}};
ImageConstant<std::array<DisplayName, 3>> kPopupNodes{
    "kPopupNodes", {MakeImageText<16>("pop_boost"), MakeImageText<16>("pop_special"), MakeImageText<16>("pop_gauge")}};
ImageConstant<DisplayAnim> kPopupOpenAnim{"kPopupOpenAnim", Anim("open_in", "open_out")};
ImageConstant<DisplayAnim> kPopupLoopAnim{"kPopupLoopAnim", Anim("loop_in", "loop_out")};
ImageConstant<DisplayAnim> kPopupCloseAnim{"kPopupCloseAnim", Anim("close_in", "close_out")};
ImageConstant<DisplayAnim> kResidentIdleAnim{"kResidentIdleAnim", Anim("idle_in", "idle_out")};
ImageConstant<DisplayAnim> kResidentActiveStartAnim{"kResidentActiveStartAnim", Anim("act_in", "act_out")};
ImageConstant<DisplayAnim> kResidentActiveLoopAnim{"kResidentActiveLoopAnim", Anim("actloop_in", "actloop_out")};
ImageConstant<DisplayAnim> kResidentCloseAnim{"kResidentCloseAnim", Anim("close_in", "close_out")};
ImageConstant<std::array<DisplayName, kEmblemTypes * kEmblemVariants>> kEmblemNode{"kEmblemNode", EmblemNodes()};
ImageConstant<std::array<DisplayAnim, 3>> kEmblemAnim{
    "kEmblemAnim", {Anim("join_in", "join_out"), Anim("lead_in", "lead_out"), Anim("chase_in", "chase_out")}};

}  // namespace korvend::player

namespace korvend::player {

// The dial's needle runs over 60 frames of its node: a lever at -1 (or
// pulled back in flight, halved) at 0, at the warning level's 0.5 at 45, at
// full throttle at 60. The middle piece lies on the low piece's line.
ImageConstant<be_f32> kDialNegativeScale{"kDialNegativeScale", be_f32{0.5f}};
ImageConstant<be_f32> kDialLowSlope{"kDialLowSlope", be_f32{1.0f}};
ImageConstant<be_f32> kDialLowScale{"kDialLowScale", be_f32{30.0f}};
ImageConstant<be_f32> kDialLowBase{"kDialLowBase", be_f32{45.0f}};
ImageConstant<be_f32> kDialMidSlope{"kDialMidSlope", be_f32{1.0f}};
ImageConstant<be_f32> kDialMidScale{"kDialMidScale", be_f32{30.0f}};
ImageConstant<be_f32> kDialMidBase{"kDialMidBase", be_f32{30.0f}};
ImageConstant<be_f32> kDialHighScale{"kDialHighScale", be_f32{60.0f}};
ImageConstant<DisplayName> kDialNodeA{"kDialNodeA", MakeImageText<16>("dial_a")};
ImageConstant<DisplayName> kDialNodeB{"kDialNodeB", MakeImageText<16>("dial_b")};

// The warning shows from half the energy down, faster under a quarter and
// a tenth.
ImageConstant<be_f32> kWarnLevel1{"kWarnLevel1", be_f32{0.5f}};
ImageConstant<be_f32> kWarnLevel2{"kWarnLevel2", be_f32{0.25f}};
ImageConstant<be_f32> kWarnLevel3{"kWarnLevel3", be_f32{0.1f}};
ImageConstant<std::array<DisplayAnim, 3>> kWarnAnim{
    "kWarnAnim", {Anim("warn1_in", "warn1_out"), Anim("warn2_in", "warn2_out"), Anim("warn3_in", "warn3_out")}};

// The alert's time line: idle 0-30, rise 30-40, hold 40-70, flag 70-80,
// flag loop 80-110, fall 110-120; the ramps take the ten frames of the rise
// and the fall (rate kWarnLevel3), the gauge swelling to three times its
// height on the rise and by half again on the fall.
ImageConstant<be_f32> kAlertRiseStart{"kAlertRiseStart", be_f32{30.0f}};
ImageConstant<be_f32> kAlertFallStart{"kAlertFallStart", be_f32{110.0f}};
ImageConstant<be_f32> kAlertFallSpan{"kAlertFallSpan", be_f32{0.5f}};
ImageConstant<DisplayName> kAlertNode{"kAlertNode", MakeImageText<16>("alert")};
ImageConstant<DisplayAnim> kAlertIdleAnim{"kAlertIdleAnim", Anim("al_idle_in", "al_idle_out")};
ImageConstant<DisplayAnim> kAlertRiseAnim{"kAlertRiseAnim", Anim("al_rise_in", "al_rise_out")};
ImageConstant<DisplayAnim> kAlertHoldAnim{"kAlertHoldAnim", Anim("al_hold_in", "al_hold_out")};
ImageConstant<DisplayAnim> kAlertFlagAnim{"kAlertFlagAnim", Anim("al_flag_in", "al_flag_out")};
ImageConstant<DisplayAnim> kAlertFlagLoopAnim{"kAlertFlagLoopAnim", Anim("al_floop_in", "al_floop_out")};
ImageConstant<DisplayAnim> kAlertFallAnim{"kAlertFallAnim", Anim("al_fall_in", "al_fall_out")};

// The gauge stands above the lives, the fill at the frame's top left.
ImageConstant<be_f32> kGaugeCreateX{"kGaugeCreateX", be_f32{40.0f}};
ImageConstant<be_f32> kGaugeCreateY{"kGaugeCreateY", be_f32{560.0f}};
ImageConstant<be_f32> kGaugeX{"kGaugeX", be_f32{40.0f}};
ImageConstant<be_f32> kGaugeY{"kGaugeY", be_f32{560.0f}};
ImageConstant<DisplayName> kGaugeNodeA{"kGaugeNodeA", MakeImageText<16>("fill_a")};
ImageConstant<DisplayName> kGaugeNodeB{"kGaugeNodeB", MakeImageText<16>("fill_b")};
ImageConstant<DisplayName> kGaugeFrameNode{"kGaugeFrameNode", MakeImageText<16>("gauge_frame")};

ImageConstant<DisplayAnim> kResident9IdleAnim{"kResident9IdleAnim", Anim("r9_idle_in", "r9_idle_out")};
ImageConstant<DisplayAnim> kResident9ActiveStartAnim{"kResident9ActiveStartAnim", Anim("r9_act_in", "r9_act_out")};
ImageConstant<DisplayAnim> kResident9ActiveLoopAnim{"kResident9ActiveLoopAnim", Anim("r9_loop_in", "r9_loop_out")};
ImageConstant<DisplayAnim> kResident9CloseAnim{"kResident9CloseAnim", Anim("r9_close_in", "r9_close_out")};

// A band strip lies along the image's width, turned a quarter either way
// for the sides; with all four edges it is a third as thick.
ImageConstant<be_f32> kEdgeBandLayer{"kEdgeBandLayer", be_f32{2.0f}};
ImageConstant<be_f32> kEdgeRightAngle{"kEdgeRightAngle", be_f32{-1.5707964f}};
ImageConstant<be_f32> kEdgeLeftAngle{"kEdgeLeftAngle", be_f32{1.5707964f}};
ImageConstant<be_f32> kEdgeThickness{"kEdgeThickness", be_f32{0.33333334f}};

// The marker works in the 1280 x 720 view: a 32-pixel clamp margin, the
// far-target ray on a box 40 pixels in from the edges and the marker on one
// 80 in; beyond depth 100 it lifts by up to 48 + 24 pixels.
ImageConstant<std::array<DisplayName, 2>> kMarkerNodes{
    "kMarkerNodes", {MakeImageText<16>("mark_p1"), MakeImageText<16>("mark_p2")}};
ImageConstant<std::array<DisplayName, 2>> kMarkerCompanionNodes{
    "kMarkerCompanionNodes", {MakeImageText<16>("tail_p1"), MakeImageText<16>("tail_p2")}};
ImageConstant<be_f32> kMarkerLayer{"kMarkerLayer", be_f32{2.0f}};
ImageConstant<be_f32> kMarkerMirrorWidth{"kMarkerMirrorWidth", be_f32{1280.0f}};
ImageConstant<be_f32> kMarkerMirrorHeight{"kMarkerMirrorHeight", be_f32{720.0f}};
ImageConstant<be_f32> kMarkerDepthThreshold{"kMarkerDepthThreshold", be_f32{100.0f}};
ImageConstant<be_f32> kMarkerLiftRate{"kMarkerLiftRate", be_f32{0.002f}};
ImageConstant<be_f32> kMarkerLiftScale{"kMarkerLiftScale", be_f32{48.0f}};
ImageConstant<be_f32> kMarkerLiftBase{"kMarkerLiftBase", be_f32{24.0f}};
ImageConstant<be_f32> kMarkerClampLow{"kMarkerClampLow", be_f32{32.0f}};
ImageConstant<be_f32> kMarkerClampHighX{"kMarkerClampHighX", be_f32{1248.0f}};
ImageConstant<be_f32> kMarkerClampHighY{"kMarkerClampHighY", be_f32{688.0f}};
ImageConstant<be_f32> kMarkerCentreX{"kMarkerCentreX", be_f32{640.0f}};
ImageConstant<be_f32> kMarkerCentreY{"kMarkerCentreY", be_f32{360.0f}};
ImageConstant<be_f32> kMarkerOuterHalfWidth{"kMarkerOuterHalfWidth", be_f32{600.0f}};
ImageConstant<be_f32> kMarkerOuterHalfHeight{"kMarkerOuterHalfHeight", be_f32{320.0f}};
ImageConstant<be_f32> kMarkerInnerHalfWidth{"kMarkerInnerHalfWidth", be_f32{560.0f}};
ImageConstant<be_f32> kMarkerInnerHalfHeight{"kMarkerInnerHalfHeight", be_f32{280.0f}};
ImageConstant<be_f32> kMarkerFarTargetX{"kMarkerFarTargetX", be_f32{2560.0f}};
ImageConstant<be_f32> kMarkerFarTargetY{"kMarkerFarTargetY", be_f32{1440.0f}};
ImageConstant<be_f32> kMarkerFarTargetDefault{"kMarkerFarTargetDefault", be_f32{-1280.0f}};
ImageConstant<be_f32> kMarkerCompanionBase{"kMarkerCompanionBase", be_f32{64.0f}};

}  // namespace korvend::player
