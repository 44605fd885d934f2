#pragma once
// The sound parameter block: the 944-byte playback and mix settings a sound
// instance carries twice (the pending copy its setters write, the committed
// copy it hands to the playing sound), construction, and the setter family
// of the instance's interface. The block is the sound's playback record
// (CurveTarget); its reset to defaults is InitNodeParams. Every setter sets
// the result word to 0 and writes the pending copy only; an index, row or
// column beyond the block's eight, or a null array of values, sets the result
// to -1, reports and writes nothing.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/tables/table_constants.h"
#include "soundengine/tree/node_params.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

using SoundParamBlock = CurveTarget;

// Fields of the block that CurveTarget leaves unnamed: the two filter
// groups {kind, six floats, mode byte}, the reserved word, the second half
// of the channel matrix and the six tail words that construction keeps.
inline constexpr uint32_t kParamGroupAOffset = 80;
inline constexpr uint32_t kParamGroupBOffset = 112;
inline constexpr uint32_t kParamGroupFloatsOffset = 4;  // within a group
inline constexpr uint32_t kParamGroupModeOffset = 28;   // within a group
inline constexpr uint32_t kParamReservedWordOffset = 152;
inline constexpr uint32_t kParamMatrixSecondOffset = 496;
inline constexpr uint32_t kParamConstructedBytes = 920;
inline constexpr uint32_t kParamChannelCount = 8;
static_assert(kParamMatrixSecondOffset == offsetof(CurveTarget, pad496));
static_assert(kParamGroupBOffset + kParamGroupFloatsOffset == offsetof(CurveTarget, filterFirst));
static_assert(kParamConstructedBytes == offsetof(CurveTarget, overrideMaskA));

// The block's float defaults: A (0) and B (1) are the row readers'
// kFloatDefaultA and kFloatDefaultB, C (20,000) the upper bound kMapHigh of
// MapToLogPosition, so that the bands (A, A) map to the open pair (0, 1).
inline const ImageConstant<be_f32>& kParamDefaultA = kFloatDefaultA;
inline const ImageConstant<be_f32>& kParamDefaultB = kFloatDefaultB;
inline const ImageConstant<be_f32>& kParamDefaultC = kMapHigh;

// The reset to defaults is the tree's InitNodeParams: zero fill, the pairs
// (A, B), the groups, both per-channel seconds 1.0 and the 100 byte. The
// owner word ends up 0.
inline void ResetSoundParamBlock(uint32_t block) { InitNodeParams(block); }

// Zeroes the per-channel tables and the matrix, then the first 920 bytes;
// the last 24 stay as they are. Answers the block.
uint32_t ConstructSoundParamBlock(uint32_t block);

// Interface operations of the sound instance (instance first, resultOut
// last). ResetParams resets the pending copy and names the instance its
// owner.
void ResetParams(uint32_t instance, GuestPtr<be_i32> resultOut);
void SetBasePair0(uint32_t instance, float value, GuestPtr<be_i32> resultOut);
void SetBasePair0Pair(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
void SetBasePair1(uint32_t instance, float value, GuestPtr<be_i32> resultOut);
void SetBasePair1Pair(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
// Six floats, each pair stored swapped: basePairs[k] = (v[2k+1], v[2k]).
void SetBasePairs(uint32_t instance, GuestPtr<be_f32> values, GuestPtr<be_i32> resultOut);
// Both bands through MapToLogPosition; (A, A) opens the upper band to C.
void SetGroupBBands(uint32_t instance, float low, float high, GuestPtr<be_i32> resultOut);
void SetGroupBBand0(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
void SetGroupBBand1(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
// Eight firsts; every second becomes 0.
void SetChannelPairsAll(uint32_t instance, GuestPtr<be_f32> firsts, GuestPtr<be_i32> resultOut);
void SetChannelPairsAllBoth(uint32_t instance, GuestPtr<be_f32> firsts, GuestPtr<be_f32> seconds,
                            GuestPtr<be_i32> resultOut);
void SetChannelPair(uint32_t instance, uint32_t index, float value, GuestPtr<be_i32> resultOut);
void SetChannelPairBoth(uint32_t instance, uint32_t index, float first, float second, GuestPtr<be_i32> resultOut);
void SetMatrixRow(uint32_t instance, uint32_t row, GuestPtr<be_f32> firsts, GuestPtr<be_f32> seconds,
                  GuestPtr<be_i32> resultOut);
void SetMatrixCell(uint32_t instance, uint32_t row, uint32_t column, float first, float second,
                   GuestPtr<be_i32> resultOut);
void SetChannelPairB(uint32_t instance, uint32_t index, float value, GuestPtr<be_i32> resultOut);
void SetChannelPairBBoth(uint32_t instance, uint32_t index, float first, float second, GuestPtr<be_i32> resultOut);
void SetTailPair0(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
void SetTailPair1(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
void SetTailPair2(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut);
void SetIntSetting(uint32_t instance, int32_t value, GuestPtr<be_i32> resultOut);
void SetTailInt(uint32_t instance, int32_t value, GuestPtr<be_i32> resultOut);
void SetFlagByte(uint32_t instance, uint32_t value, GuestPtr<be_i32> resultOut);
uint32_t GetFlagByte(uint32_t instance, GuestPtr<be_i32> resultOut);
// Passes the byte to the instance's live voices first.
void SetLiveByte(uint32_t instance, uint32_t value, GuestPtr<be_i32> resultOut);
uint32_t GetLiveByte(uint32_t instance, GuestPtr<be_i32> resultOut);
void IgnoredOperationA(uint32_t instance, uint32_t argument, GuestPtr<be_i32> resultOut);
void IgnoredOperationB(uint32_t instance, uint32_t first, uint32_t second, GuestPtr<be_i32> resultOut);

std::span<const GuestFunctionDef> ParamBlockGuestFunctions();

}  // namespace korvend::soundengine
