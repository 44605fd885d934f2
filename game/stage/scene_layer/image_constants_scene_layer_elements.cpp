/*
 * Defines the constants that the scene layer's element routines share, and turns a part row into
 * the guest address of its name ending. The figure channels, the selector event and the overlay
 * event read their values from here.
 */
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"

#include <numbers>

namespace korvend::stage {

ImageConstant<be_f32> kVisibilityThreshold{"kVisibilityThreshold", be_f32{0.5f}};
// Turns radians into degrees: half of pi gives 90.
ImageConstant<be_f32> kPartAngleScale{"kPartAngleScale", be_f32{180.0f / std::numbers::pi_v<float>}};
ImageConstant<be_f32> kModelFactorDefault{"kModelFactorDefault", be_f32{0.5f}};

// Each ending begins with '_' and holds no other, so a name ends with at
// most one of them; "_s_lamp" is the one exception, a lamp that is also a
// side lamp.
ImageConstant<PartNodeSuffixTable> kPartNodeSuffixes{
    "kPartNodeSuffixes",
    PartNodeSuffixTable{{{"_hd"},       {"_nk"},       {"_la"},       {"_ra"},       {"_lfa"},      {"_rfa"},
                         {"_lh"},       {"_rh"},       {"_lth"},      {"_rth"},      {"_lsh"},      {"_rsh"},
                         {"_lft"},      {"_rft"},      {"_lwr"},      {"_rwr"},      {"_chs"},      {"_lflp"},
                         {"_rflp"},     {"_tlp"},      {"_lail"},     {"_rail"},     {"_elv"},      {"_rud"},
                         {"_lgr"},      {"_rgr"},      {"_nz"},       {"_tl"},       {"_turret"},   {"_gimbalax"},
                         {"_liftrt"},   {"_gimbalbx"}, {"_liftrb"},   {"_mastr"},    {"_boomarm"},  {"_slidearm"},
                         {"_boomrbt"},  {"_sliderbt"}, {"_hatchlt"},  {"_hatchr"},   {"_doorlft"},  {"_doorright"},
                         {"_bayone"},   {"_bay2lid"},  {"_bay3lid"},  {"_lamp"},     {"_s_lamp"},   {"_rotra"},
                         {"_rotrb"},    {"_rotrc"},    {"_pist"},     {"_fanbla1"},  {"_fanbla2"},  {"_fanbla3"},
                         {"_fanbla4"},  {"_flgl"},     {"_flgr"},     {"_blank"},    {"_shadowa"},  {"_shadowb"}}}};

// Rows count from 0 here, so valid ones are 0 to 59 and row 60 already gives 0. Callers must test
// for that before they read the text.
uint32_t PartNodeSuffix(int32_t row) {
  if (row < 0 || row >= kPartNodeRowCount) return 0;
  // Each ending fills 12 bytes, so row 2, "_la", starts 24 bytes in. A new ending may have at most
  // 11 characters to keep its closing zero.
  return kPartNodeSuffixes.address() + static_cast<uint32_t>(sizeof(std::array<char, 12>)) * static_cast<uint32_t>(row);
}

ImageConstant<std::array<char, 16>> kSpecialNodeName{"kSpecialNodeName", {"beacon"}};
// Indexed by the clamped half in SetFigureSelector: 0 picks selector 0, and both 1 and anything
// from 2 up pick selector 1.
ImageConstant<std::array<be_u32, 3>> kSelectorTable{"kSelectorTable", {be_u32{0}, be_u32{1}, be_u32{1}}};
ImageConstant<be_f32> kOverlayTopOffset{"kOverlayTopOffset", be_f32{8.0f}};
ImageConstant<be_f32> kFadeLevel{"kFadeLevel", be_f32{16.0f}};

}  // namespace korvend::stage
