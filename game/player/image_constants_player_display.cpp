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
