/*
 * Holds the texts, numbers and tables that the loading and decision screens read from the title
 * image. Nearly all are placed at fixed guest addresses, where many lie end to end, so a text's
 * width is part of the layout and not just room for its characters. The loading screen's node
 * names are the indirect case: the texts sit in a block without a fixed address, and a pinned
 * table of words is filled with their addresses when the image loads. The path fill also has no
 * fixed address, as it is only a source for the set-up to copy from.
 */
#include "game/flow/image_constants_sequence_screens.h"

namespace korvend::flow {

using core::ImageText;
using core::MakeImageText;

// The six common markers lie 8 bytes apart, so each width reaches exactly to the next text. The
// order in the image is not the order of play: the loop's end comes first and the intro's start
// third.
ImageConstant<ImageText<8>> kLoopEndMarker{"kLoopEndMarker", PinnedAt{0x82001248}, MakeImageText<8>("loop_e")};
ImageConstant<ImageText<8>> kLoopStartMarker{"kLoopStartMarker", PinnedAt{0x82001250}, MakeImageText<8>("loop_s")};
ImageConstant<ImageText<8>> kIntroStartMarker{"kIntroStartMarker", PinnedAt{0x82001258}, MakeImageText<8>("in_s")};
ImageConstant<ImageText<8>> kOutroEndMarker{"kOutroEndMarker", PinnedAt{0x82001260}, MakeImageText<8>("out_e")};
ImageConstant<ImageText<8>> kIntroEndMarker{"kIntroEndMarker", PinnedAt{0x82001268}, MakeImageText<8>("in_e")};
ImageConstant<ImageText<8>> kOutroStartMarker{"kOutroStartMarker", PinnedAt{0x82001270}, MakeImageText<8>("out_s")};

// Joins two strings, so a caller must pass two string arguments. The 52 bytes are the whole
// distance from 0x82001360 to the prefix at 0x82001394, far more than the format itself needs.
ImageConstant<ImageText<52>> kCaptionFormat{"kCaptionFormat", PinnedAt{0x82001360}, MakeImageText<52>("%s%s")};
ImageConstant<ImageText<4>> kCaptionPrefix{"kCaptionPrefix", PinnedAt{0x82001394}, MakeImageText<4>("")};
ImageConstant<ImageText<8>> kCaptionPart{"kCaptionPart", PinnedAt{0x8200139C}, MakeImageText<8>("p_text")};

// Changing this number also changes the 'SPWD' delay, which reads the same 2.0 as seconds.
ImageConstant<be_f32> kDecisionBaseLayer{"kDecisionBaseLayer", PinnedAt{0x82001994}, be_f32{2.0f}};
// The counters fade out over half a second.
ImageConstant<be_f64> kDecisionFadeStep{"kDecisionFadeStep", PinnedAt{0x8201E780}, be_f64{1.0 / 30.0}};
// Expects one int argument; the two characters and their terminator take three of the four bytes.
ImageConstant<ImageText<4>> kDecisionValueFormat{"kDecisionValueFormat", PinnedAt{0x820022A0},
                                                 MakeImageText<4>("%d")};
// The same digit images as the count panel's (bank 2 of the demo data).
ImageConstant<std::array<be_u32, 10>> DecisionDigitImageTable{
    "DecisionDigitImageTable", PinnedAt{0x8201F50C},
    std::array<be_u32, 10>{0x000202C0u, 0x000202C1u, 0x000202C2u, 0x000202C3u, 0x000202C4u, 0x000202C5u,
                           0x000202C6u, 0x000202C7u, 0x000202C8u, 0x000202C9u}};

// Seven characters and the terminator fill all 8 bytes, and the next name starts right behind, so
// this name cannot grow.
ImageConstant<ImageText<8>> kDecisionBaseNode{"kDecisionBaseNode", PinnedAt{0x8201E5E0}, MakeImageText<8>("dc_base")};
ImageConstant<ImageText<8>> kDecisionFrameNode{"kDecisionFrameNode", PinnedAt{0x8201E5E8}, MakeImageText<8>("dc_frm")};
// Slot 10 uses one of these two names, chosen by the player id: id 0 takes "p1" and any other id
// takes "p2".
ImageConstant<ImageText<4>> kDecisionOtherNode{"kDecisionOtherNode", PinnedAt{0x8201E5F0}, MakeImageText<4>("p2")};
ImageConstant<ImageText<4>> kDecisionOwnNode{"kDecisionOwnNode", PinnedAt{0x8201E5F4}, MakeImageText<4>("p1")};
// From here to 0x8201E7E8 the decision screen's names, markers, parts and fade step fill the image
// without a gap, though they are listed here by role and not by address. Widening one text would
// make it run into its neighbour: this one ends at 0x8201E60C, where kLeaveC1End begins.
ImageConstant<ImageText<12>> kDecisionCatBNode{"kDecisionCatBNode", PinnedAt{0x8201E600},
                                              MakeImageText<12>("dc_cat_b")};
ImageConstant<ImageText<16>> kDecisionCatANode{"kDecisionCatANode", PinnedAt{0x8201E618},
                                              MakeImageText<16>("dc_cat_a")};
// This name sits between two markers in the image: kVariantInEnd ends at 0x8201E748 and kNoEnd
// begins at 0x8201E750, which leaves exactly 8 bytes.
ImageConstant<ImageText<8>> kDecisionVariantNode{"kDecisionVariantNode", PinnedAt{0x8201E748},
                                                 MakeImageText<8>("dc_var")};
ImageConstant<ImageText<12>> kDecisionAltNode{"kDecisionAltNode", PinnedAt{0x8201E6B4}, MakeImageText<12>("dc_alt")};
// Another full text: "dc_main" and its terminator use all 8 bytes before kYesCEnd at 0x8201E6C8.
ImageConstant<ImageText<8>> kDecisionMainNode{"kDecisionMainNode", PinnedAt{0x8201E6C0}, MakeImageText<8>("dc_main")};
ImageConstant<ImageText<12>> kDecisionCounterNode{"kDecisionCounterNode", PinnedAt{0x8201E768},
                                                  MakeImageText<12>("dc_count")};
// Follows the fade step, an 8-byte double at 0x8201E780, which is why the name starts at
// 0x8201E788.
ImageConstant<ImageText<12>> kDecisionLeadNode{"kDecisionLeadNode", PinnedAt{0x8201E788}, MakeImageText<12>("dc_lead")};

// A range's end marker may lie below its start marker, as here, so the address of one must not be
// worked out from the other.
ImageConstant<ImageText<8>> kYesStart{"kYesStart", PinnedAt{0x8201E79C}, MakeImageText<8>("yes_s")};
ImageConstant<ImageText<8>> kYesEnd{"kYesEnd", PinnedAt{0x8201E794}, MakeImageText<8>("yes_e")};
// The widths come from the spacing in the image and not from the text: "no_s" needs 5 bytes but
// has 12.
ImageConstant<ImageText<12>> kNoStart{"kNoStart", PinnedAt{0x8201E75C}, MakeImageText<12>("no_s")};
ImageConstant<ImageText<12>> kNoEnd{"kNoEnd", PinnedAt{0x8201E750}, MakeImageText<12>("no_e")};
ImageConstant<ImageText<12>> kYesCStart{"kYesCStart", PinnedAt{0x8201E6D4}, MakeImageText<12>("yes_c_s")};
ImageConstant<ImageText<12>> kYesCEnd{"kYesCEnd", PinnedAt{0x8201E6C8}, MakeImageText<12>("yes_c_e")};
// This pair lies apart from the other decision markers, at 0x820059A0. Its texts need 9 bytes with
// the terminator, so an 8-byte text would be too short.
ImageConstant<ImageText<12>> kAltInStart{"kAltInStart", PinnedAt{0x820059A0}, MakeImageText<12>("alt_in_s")};
ImageConstant<ImageText<12>> kAltInEnd{"kAltInEnd", PinnedAt{0x820059AC}, MakeImageText<12>("alt_in_e")};
ImageConstant<ImageText<12>> kVariantInStart{"kVariantInStart", PinnedAt{0x8201E730}, MakeImageText<12>("var_in_s")};
ImageConstant<ImageText<12>> kVariantInEnd{"kVariantInEnd", PinnedAt{0x8201E73C}, MakeImageText<12>("var_in_e")};
ImageConstant<ImageText<12>> kAltLoopStart{"kAltLoopStart", PinnedAt{0x8201E718}, MakeImageText<12>("alt_lp_s")};
ImageConstant<ImageText<12>> kAltLoopEnd{"kAltLoopEnd", PinnedAt{0x8201E724}, MakeImageText<12>("alt_lp_e")};
// The "yes_b" pair has 16-byte places while the "yes_c" pair has 12, so the type must be changed
// along with the name if one is swapped for the other.
ImageConstant<ImageText<16>> kYesBStart{"kYesBStart", PinnedAt{0x8201E6F8}, MakeImageText<16>("yes_b_s")};
ImageConstant<ImageText<16>> kYesBEnd{"kYesBEnd", PinnedAt{0x8201E708}, MakeImageText<16>("yes_b_e")};
ImageConstant<ImageText<12>> kAltNoStart{"kAltNoStart", PinnedAt{0x8201E6E0}, MakeImageText<12>("alt_no_s")};
ImageConstant<ImageText<12>> kAltNoEnd{"kAltNoEnd", PinnedAt{0x8201E6EC}, MakeImageText<12>("alt_no_e")};
// The c0 and c1 loop pairs stand in one run of four 12-byte texts, 0x8201E648 to 0x8201E678, with
// the end before the start in both.
ImageConstant<ImageText<12>> kLoopC0Start{"kLoopC0Start", PinnedAt{0x8201E654}, MakeImageText<12>("lp_c0_s")};
ImageConstant<ImageText<12>> kLoopC0End{"kLoopC0End", PinnedAt{0x8201E648}, MakeImageText<12>("lp_c0_e")};
ImageConstant<ImageText<12>> kLoopC1Start{"kLoopC1Start", PinnedAt{0x8201E66C}, MakeImageText<12>("lp_c1_s")};
ImageConstant<ImageText<12>> kLoopC1End{"kLoopC1End", PinnedAt{0x8201E660}, MakeImageText<12>("lp_c1_e")};
ImageConstant<ImageText<12>> kSwitchC0Start{"kSwitchC0Start", PinnedAt{0x8201E69C}, MakeImageText<12>("sw_c0_s")};
ImageConstant<ImageText<12>> kSwitchC0End{"kSwitchC0End", PinnedAt{0x8201E690}, MakeImageText<12>("sw_c0_e")};
// The c1 switch pair is split in the image: its start precedes both c0 texts and its end follows
// them, 36 bytes further on.
ImageConstant<ImageText<12>> kSwitchC1Start{"kSwitchC1Start", PinnedAt{0x8201E684}, MakeImageText<12>("sw_c1_s")};
ImageConstant<ImageText<12>> kSwitchC1End{"kSwitchC1End", PinnedAt{0x8201E6A8}, MakeImageText<12>("sw_c1_e")};
ImageConstant<ImageText<16>> kLeaveC0Start{"kLeaveC0Start", PinnedAt{0x8201E638}, MakeImageText<16>("lv_c0_s")};
ImageConstant<ImageText<16>> kLeaveC0End{"kLeaveC0End", PinnedAt{0x8201E628}, MakeImageText<16>("lv_c0_e")};
// Also serves as both ends of the enter-c1 range, so a new text here moves that range too, and the
// range starts and ends at the same marker.
ImageConstant<ImageText<12>> kLeaveC1Start{"kLeaveC1Start", PinnedAt{0x8201E678}, MakeImageText<12>("lv_c1_s")};
ImageConstant<ImageText<12>> kLeaveC1End{"kLeaveC1End", PinnedAt{0x8201E60C}, MakeImageText<12>("lv_c1_e")};
ImageConstant<ImageText<12>> kCounterRestart{"kCounterRestart", PinnedAt{0x8201E774}, MakeImageText<12>("cnt_s")};

// The four part names run on from kYesStart in the order stat left, stat right, value left, value
// right. Only the left value part is 20 bytes wide, which puts this one at 0x8201E7C4 + 20 =
// 0x8201E7D8.
ImageConstant<ImageText<16>> kValueRightPart{"kValueRightPart", PinnedAt{0x8201E7D8}, MakeImageText<16>("p_value_r")};
ImageConstant<ImageText<20>> kValueLeftPart{"kValueLeftPart", PinnedAt{0x8201E7C4}, MakeImageText<20>("p_value_l")};
ImageConstant<ImageText<16>> kStatRightPart{"kStatRightPart", PinnedAt{0x8201E7B4}, MakeImageText<16>("p_stat_r")};
ImageConstant<ImageText<16>> kStatLeftPart{"kStatLeftPart", PinnedAt{0x8201E7A4}, MakeImageText<16>("p_stat_l")};

// 'GSWT'. Node tables: words 0..9 solo, 10..19 roster play with player id 0,
// 20..29 with id 1; then slots 0, 1, 2, 13 solo and in roster play. Table
// words +0..+8 are slot 4's (default, type 0, type 2), +0xC..+0x18 slot 6's
// (variants 0-3), +0x1C slot 3's, +0x20 slot 8's and +0x24 slot 9's.
ImageConstant<std::array<GswtName, kGswtNodeWords>> kGswtNodeTexts{
    "kGswtNodeTexts",
    std::array<GswtName, kGswtNodeWords>{
        MakeImageText<12>("ld_pl"),    MakeImageText<12>("ld_pl_a"),  MakeImageText<12>("ld_pl_b"),
        MakeImageText<12>("ld_var0"),  MakeImageText<12>("ld_var1"),  MakeImageText<12>("ld_var2"),
        MakeImageText<12>("ld_var3"),  MakeImageText<12>("ld_own"),   MakeImageText<12>("ld_gate"),
        MakeImageText<12>("ld_flag"),  MakeImageText<12>("p1_pl"),    MakeImageText<12>("p1_pl_a"),
        MakeImageText<12>("p1_pl_b"),  MakeImageText<12>("p1_var0"),  MakeImageText<12>("p1_var1"),
        MakeImageText<12>("p1_var2"),  MakeImageText<12>("p1_var3"),  MakeImageText<12>("p1_own"),
        MakeImageText<12>("p1_gate"),  MakeImageText<12>("p1_flag"),  MakeImageText<12>("p2_pl"),
        MakeImageText<12>("p2_pl_a"),  MakeImageText<12>("p2_pl_b"),  MakeImageText<12>("p2_var0"),
        MakeImageText<12>("p2_var1"),  MakeImageText<12>("p2_var2"),  MakeImageText<12>("p2_var3"),
        MakeImageText<12>("p2_own"),   MakeImageText<12>("p2_gate"),  MakeImageText<12>("p2_flag"),
        MakeImageText<12>("ld_bg"),    MakeImageText<12>("ld_title"), MakeImageText<12>("ld_frame"),
        MakeImageText<12>("ld_tips"),  MakeImageText<12>("vs_bg"),    MakeImageText<12>("vs_title"),
        MakeImageText<12>("vs_frame"), MakeImageText<12>("vs_tips")}};
// Word i receives the text block's address + 12 x i, so the words must keep the order of the
// texts. In roster play with id 1, variant 2 of slot 6 is word 20 + 3 + 2 = 25, which leads to
// "p2_var2". The 38 words take 152 bytes and end at 0x82536A48, where the sway table starts, so
// another word would overlap it.
ImageTextAddressTable<kGswtNodeWords, sizeof(GswtName)> GswtNodeTables{"GswtNodeTables", PinnedAt{0x825369B0},
                                                                        kGswtNodeTexts};

// Two slow drifts (world units) and two slow tilts (radians); the period
// scale (0x82001784) is 4, so a period of 30 is a cycle of 120 frames.
ImageConstant<std::array<GswtSway, kGswtSwayChannels>> GswtSwayTable{
    "GswtSwayTable", PinnedAt{0x82536A48},
    std::array<GswtSway, kGswtSwayChannels>{GswtSway{be_f32{0.04f}, be_f32{30.0f}}, GswtSway{be_f32{0.03f}, be_f32{40.0f}},
                                            GswtSway{be_f32{0.05f}, be_f32{45.0f}},
                                            GswtSway{be_f32{0.03f}, be_f32{50.0f}}}};

namespace {
// Fills two points and then three angles, of which only the middle one can be set; the other two
// stay 0. The records below give a figure at negative x a positive yaw and one at positive x a
// negative yaw, so the two sides mirror each other. The yaw is in degrees, unlike the radians of
// the sway table.
consteval GswtPath Path(float sx, float sy, float sz, float ex, float ey, float ez, float yaw) {
  return GswtPath{{be_f32{sx}, be_f32{sy}, be_f32{sz}},
                  {be_f32{ex}, be_f32{ey}, be_f32{ez}},
                  {be_f32{0.0f}, be_f32{yaw}, be_f32{0.0f}}};
}
}  // namespace

// Solo figure; roster play: own figure with id 0, other figure with id 1,
// own figure with id 1, other figure with id 0. Angles in degrees.
ImageConstant<GswtPathRecords> kGswtPathFill{
    "kGswtPathFill",
    GswtPathRecords{{Path(-4.0f, -1.0f, -7.0f, 0.0f, -1.0f, -5.0f, 20.0f),
                     Path(-5.0f, -1.0f, -7.0f, -1.5f, -1.0f, -5.0f, 25.0f),
                     Path(5.0f, -1.0f, -7.0f, 1.5f, -1.0f, -5.5f, -25.0f),
                     Path(5.0f, -1.0f, -7.0f, 1.5f, -1.0f, -5.0f, -25.0f),
                     Path(-5.0f, -1.0f, -7.0f, -1.5f, -1.0f, -5.5f, 25.0f)}}};

// Model 0 of scene bank 5 alone, model 1 in roster play.
ImageConstant<be_u32> kGswtModelKey{"kGswtModelKey", PinnedAt{0x8201E3AC}, be_u32{0x00050000u}};
// The bank stands in the upper 16 bits and the model in the lower 16, so 0x00050001 is model 1 of
// bank 5 and differs from the solo key only in its low half.
ImageConstant<be_u32> kGswtRosterModelKey{"kGswtRosterModelKey", PinnedAt{0x8201E3B0}, be_u32{0x00050001u}};
// Its 16 bytes end at 0x8201E3A0, where the 12-byte kGswtMenuNode begins, and that one ends at the
// solo model key, 0x8201E3AC.
ImageConstant<ImageText<16>> kGswtFrontEndMenuNode{"kGswtFrontEndMenuNode", PinnedAt{0x8201E390},
                                                   MakeImageText<16>("fe_menu")};
ImageConstant<GswtName> kGswtMenuNode{"kGswtMenuNode", PinnedAt{0x8201E3A0}, MakeImageText<12>("ld_menu")};
// Radians.
ImageConstant<be_f32> kGswtViewAngle{"kGswtViewAngle", PinnedAt{0x8201E38C}, be_f32{0.8f}};

// Three characters and the terminator fill the 4 bytes. The choice texts follow without a gap up
// to 0x8201E860, so the widths from here on fix one another's addresses.
ImageConstant<ImageText<4>> kGswtHoldNode{"kGswtHoldNode", PinnedAt{0x8201E800}, MakeImageText<4>("hld")};
// The idle markers need 11 bytes with the terminator, which just fits the 12 of GswtName.
ImageConstant<GswtName> kChoiceIdleOneStart{"kChoiceIdleOneStart", PinnedAt{0x8201E804}, MakeImageText<12>("ch1_idle_s")};
ImageConstant<GswtName> kChoiceIdleOneEnd{"kChoiceIdleOneEnd", PinnedAt{0x8201E810}, MakeImageText<12>("ch1_idle_e")};
ImageConstant<GswtName> kChoiceIdleZeroStart{"kChoiceIdleZeroStart", PinnedAt{0x8201E81C},
                                             MakeImageText<12>("ch0_idle_s")};
ImageConstant<GswtName> kChoiceIdleZeroEnd{"kChoiceIdleZeroEnd", PinnedAt{0x8201E828}, MakeImageText<12>("ch0_idle_e")};
ImageConstant<GswtName> kGswtChoiceNode{"kGswtChoiceNode", PinnedAt{0x8201E834}, MakeImageText<12>("ld_choice")};
// The change markers are 8-byte texts, unlike the 12-byte idle ones, so the two kinds cannot share
// one GswtName reference.
ImageConstant<ImageText<8>> kChoiceChangeOneStart{"kChoiceChangeOneStart", PinnedAt{0x8201E840},
                                                  MakeImageText<8>("to1_s")};
ImageConstant<ImageText<8>> kChoiceChangeOneEnd{"kChoiceChangeOneEnd", PinnedAt{0x8201E848}, MakeImageText<8>("to1_e")};
ImageConstant<ImageText<8>> kChoiceChangeZeroStart{"kChoiceChangeZeroStart", PinnedAt{0x8201E850},
                                                   MakeImageText<8>("to0_s")};
ImageConstant<ImageText<8>> kChoiceChangeZeroEnd{"kChoiceChangeZeroEnd", PinnedAt{0x8201E858},
                                                 MakeImageText<8>("to0_e")};

// Given in seconds, so at 60 frames a second it lasts 30 frames; the ramp limit below is already a
// number of frames.
ImageConstant<be_f32> kGswtEndDelay{"kGswtEndDelay", PinnedAt{0x820012D8}, be_f32{0.5f}};
// Layer 12 of the text-layer table: above the caption's strip, which the
// menu slot draws on the default layer 3, and the marker boards (8-11),
// with the front end's panels.
ImageConstant<be_f32> kGswtTextLayer{"kGswtTextLayer", PinnedAt{0x820012E0}, be_f32{12.0f}};
// A quarter turn a second at 60 frames a second.
ImageConstant<be_f32> kHoldMarkerTurnScale{"kHoldMarkerTurnScale", PinnedAt{0x82009510}, be_f32{0.026f}};
ImageConstant<be_f32> kHoldMarkerSpriteValue{"kHoldMarkerSpriteValue", PinnedAt{0x8201E5DC}, be_f32{1.0f}};
// Frames of effect ramp.
ImageConstant<be_f32> kGswtEffectRampLimit{"kGswtEffectRampLimit", PinnedAt{0x8201A114}, be_f32{30.0f}};

}  // namespace korvend::flow
