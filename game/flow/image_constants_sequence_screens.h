#pragma once
// Constants of the title image that the loading screen ('GSLD', 'GSWT') and
// the decision screen ('GSCT') read, named by role: marker and node names of
// their scene objects, draw strings and timing floats. The zero, the unit,
// the creation float, the alpha scale and the number format are shared with
// the maths, game-state and timed-effect areas.

#include "game/core/image_text.h"
#include "game/flow/gswt_work.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstring>

namespace korvend::flow {

// Animation markers every sequence object has: intro, loop and outro ranges.
extern ImageConstant<core::ImageText<8>> kLoopEndMarker;    // 0x82001248
extern ImageConstant<core::ImageText<8>> kLoopStartMarker;  // 0x82001250
extern ImageConstant<core::ImageText<8>> kIntroStartMarker; // 0x82001258
extern ImageConstant<core::ImageText<8>> kOutroEndMarker;   // 0x82001260
extern ImageConstant<core::ImageText<8>> kIntroEndMarker;   // 0x82001268
extern ImageConstant<core::ImageText<8>> kOutroStartMarker; // 0x82001270

// The caption both screens draw at a part of one of their objects.
extern ImageConstant<core::ImageText<52>> kCaptionFormat;  // 0x82001360
extern ImageConstant<core::ImageText<4>> kCaptionPrefix;   // 0x82001394
extern ImageConstant<core::ImageText<8>> kCaptionPart;     // 0x8200139C

// 'GSCT': slot 0's creation float, which is also the 'SPWD' delay in seconds.
extern ImageConstant<be_f32> kDecisionBaseLayer;  // 0x82001994
// Alpha lost per frame by the fading counters (a double in the image).
extern ImageConstant<be_f64> kDecisionFadeStep;  // 0x8201E780
extern ImageConstant<core::ImageText<4>> kDecisionValueFormat;  // 0x820022A0
extern ImageConstant<std::array<be_u32, 10>> DecisionDigitImageTable;  // 0x8201F50C

// 'GSCT' node names by slot; slot 7's is the name-entry backdrop node.
extern ImageConstant<core::ImageText<8>> kDecisionBaseNode;     // 0x8201E5E0, slot 0
extern ImageConstant<core::ImageText<8>> kDecisionFrameNode;    // 0x8201E5E8, slot 1
extern ImageConstant<core::ImageText<4>> kDecisionOtherNode;    // 0x8201E5F0, slot 10, player id not 0
extern ImageConstant<core::ImageText<4>> kDecisionOwnNode;      // 0x8201E5F4, slot 10, player id 0
extern ImageConstant<core::ImageText<12>> kDecisionCatBNode;    // 0x8201E600, slot 2
extern ImageConstant<core::ImageText<16>> kDecisionCatANode;    // 0x8201E618, slot 3
extern ImageConstant<core::ImageText<8>> kDecisionVariantNode;  // 0x8201E748, slot 4
extern ImageConstant<core::ImageText<12>> kDecisionAltNode;     // 0x8201E6B4, slot 5
extern ImageConstant<core::ImageText<8>> kDecisionMainNode;     // 0x8201E6C0, slot 6
extern ImageConstant<core::ImageText<12>> kDecisionCounterNode; // 0x8201E768, slot 8
extern ImageConstant<core::ImageText<12>> kDecisionLeadNode;    // 0x8201E788, slot 9

// 'GSCT' marker names of the ranges beyond intro, loop and outro.
extern ImageConstant<core::ImageText<8>> kYesStart;         // 0x8201E79C
extern ImageConstant<core::ImageText<8>> kYesEnd;           // 0x8201E794
extern ImageConstant<core::ImageText<12>> kNoStart;         // 0x8201E75C
extern ImageConstant<core::ImageText<12>> kNoEnd;           // 0x8201E750
extern ImageConstant<core::ImageText<12>> kYesCStart;       // 0x8201E6D4
extern ImageConstant<core::ImageText<12>> kYesCEnd;         // 0x8201E6C8
extern ImageConstant<core::ImageText<12>> kAltInStart;      // 0x820059A0
extern ImageConstant<core::ImageText<12>> kAltInEnd;        // 0x820059AC
extern ImageConstant<core::ImageText<12>> kVariantInStart;  // 0x8201E730
extern ImageConstant<core::ImageText<12>> kVariantInEnd;    // 0x8201E73C
extern ImageConstant<core::ImageText<12>> kAltLoopStart;    // 0x8201E718
extern ImageConstant<core::ImageText<12>> kAltLoopEnd;      // 0x8201E724
extern ImageConstant<core::ImageText<16>> kYesBStart;       // 0x8201E6F8
extern ImageConstant<core::ImageText<16>> kYesBEnd;         // 0x8201E708
extern ImageConstant<core::ImageText<12>> kAltNoStart;      // 0x8201E6E0
extern ImageConstant<core::ImageText<12>> kAltNoEnd;        // 0x8201E6EC
extern ImageConstant<core::ImageText<12>> kLoopC0Start;     // 0x8201E654
extern ImageConstant<core::ImageText<12>> kLoopC0End;       // 0x8201E648
extern ImageConstant<core::ImageText<12>> kLoopC1Start;     // 0x8201E66C
extern ImageConstant<core::ImageText<12>> kLoopC1End;       // 0x8201E660
extern ImageConstant<core::ImageText<12>> kSwitchC0Start;   // 0x8201E69C
extern ImageConstant<core::ImageText<12>> kSwitchC0End;     // 0x8201E690
extern ImageConstant<core::ImageText<12>> kSwitchC1Start;   // 0x8201E684
extern ImageConstant<core::ImageText<12>> kSwitchC1End;     // 0x8201E6A8
extern ImageConstant<core::ImageText<16>> kLeaveC0Start;    // 0x8201E638
extern ImageConstant<core::ImageText<16>> kLeaveC0End;      // 0x8201E628
extern ImageConstant<core::ImageText<12>> kLeaveC1Start;    // 0x8201E678, also enter-c1's both ends
extern ImageConstant<core::ImageText<12>> kLeaveC1End;      // 0x8201E60C
extern ImageConstant<core::ImageText<12>> kCounterRestart;  // 0x8201E774, slot 8's restart marker

// 'GSCT' parts of slot 1's object that place the two numbers.
extern ImageConstant<core::ImageText<16>> kValueRightPart;  // 0x8201E7D8
extern ImageConstant<core::ImageText<20>> kValueLeftPart;   // 0x8201E7C4
extern ImageConstant<core::ImageText<16>> kStatRightPart;   // 0x8201E7B4
extern ImageConstant<core::ImageText<16>> kStatLeftPart;    // 0x8201E7A4

// 'GSWT': the model keys of its scene objects, their node names and tables,
// the figures' path fill and sway, and its floats.
using GswtName = core::ImageText<12>;

// A table of N guest text addresses, word i naming text i of a placed block,
// written when the image loads.
template <size_t N, size_t W>
class ImageTextAddressTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  ImageTextAddressTable(const char* name, PinnedAt at, const ImageConstant<std::array<core::ImageText<W>, N>>& texts)
      : GuestGlobal<std::array<be_u32, N>>(name, at), texts_(texts) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t i = 0; i < N; ++i) {
      const be_u32 address{texts_.address() + static_cast<uint32_t>(i * W)};
      std::memcpy(host + 4 * i, &address, 4);
    }
  }

 private:
  const ImageConstant<std::array<core::ImageText<W>, N>>& texts_;
};

// The node tables at 0x825369B0: three per-player tables of ten words
// (outside roster play; roster play with player id 0; with id 1), then the
// node words of slots 0, 1, 2 and 13, and the same four for roster play.
inline constexpr size_t kGswtNodeTableWords = 10;
inline constexpr size_t kGswtNodeWords = 3 * kGswtNodeTableWords + 8;
extern ImageConstant<std::array<GswtName, kGswtNodeWords>> kGswtNodeTexts;
extern ImageTextAddressTable<kGswtNodeWords, sizeof(GswtName)> GswtNodeTables;  // 0x825369B0
extern ImageConstant<std::array<GswtSway, kGswtSwayChannels>> GswtSwayTable;    // 0x82536A48
// What the set-up copies into the path records once per run.
extern ImageConstant<GswtPathRecords> kGswtPathFill;

extern ImageConstant<be_u32> kGswtModelKey;             // 0x8201E3AC
extern ImageConstant<be_u32> kGswtRosterModelKey;       // 0x8201E3B0
extern ImageConstant<core::ImageText<16>> kGswtFrontEndMenuNode;  // 0x8201E390
extern ImageConstant<GswtName> kGswtMenuNode;           // 0x8201E3A0
extern ImageConstant<be_f32> kGswtViewAngle;            // 0x8201E38C

// The choice and hold objects.
extern ImageConstant<core::ImageText<4>> kGswtHoldNode;          // 0x8201E800
extern ImageConstant<GswtName> kChoiceIdleOneStart;              // 0x8201E804
extern ImageConstant<GswtName> kChoiceIdleOneEnd;                // 0x8201E810
extern ImageConstant<GswtName> kChoiceIdleZeroStart;             // 0x8201E81C
extern ImageConstant<GswtName> kChoiceIdleZeroEnd;               // 0x8201E828
extern ImageConstant<GswtName> kGswtChoiceNode;                  // 0x8201E834
extern ImageConstant<core::ImageText<8>> kChoiceChangeOneStart;  // 0x8201E840
extern ImageConstant<core::ImageText<8>> kChoiceChangeOneEnd;    // 0x8201E848
extern ImageConstant<core::ImageText<8>> kChoiceChangeZeroStart; // 0x8201E850
extern ImageConstant<core::ImageText<8>> kChoiceChangeZeroEnd;   // 0x8201E858

extern ImageConstant<be_f32> kGswtEndDelay;           // 0x820012D8, seconds
extern ImageConstant<be_f32> kGswtTextLayer;          // 0x820012E0, a text-layer selector
extern ImageConstant<be_f32> kHoldMarkerTurnScale;    // 0x82009510
extern ImageConstant<be_f32> kHoldMarkerSpriteValue;  // 0x8201E5DC
extern ImageConstant<be_f32> kGswtEffectRampLimit;    // 0x8201A114

}  // namespace korvend::flow
