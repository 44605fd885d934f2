/*
 * Implements the setters and getters of an instance's pending parameter block, which lies inside
 * the instance's guest record. An operation turns the instance address into a field reference or a
 * float pointer at a byte offset, sets the result word and then writes. Setters that take an index
 * or arrays pass through AcceptIndex or AcceptArrays first, and these set the result word for
 * them. SetLiveByte is the one setter that also reaches out to voices.
 */
#include "soundengine/objects/param_block.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_param_texts.h"
#include "soundengine/tables/table_holder.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr int32_t kAnyId = -1;

// The reference points straight into guest memory, so a write through it changes the instance
// itself.
SoundParamBlock& Pending(uint32_t instance) { return GuestRecord<SoundInstance>(instance)->pending; }

// The same block as Pending, but as a guest address, for the reset and for fields that are reached
// by offset because the record type gives them no name.
uint32_t PendingAddress(uint32_t instance) { return instance + offsetof(SoundInstance, pending); }

// The offset counts bytes from the start of the block, not floats.
be_f32* PendingFloats(uint32_t instance, uint32_t offset) {
  return GuestRecord<be_f32>(PendingAddress(instance) + offset);
}

be_f32* MatrixSeconds(uint32_t instance) { return PendingFloats(instance, kParamMatrixSecondOffset); }

// Starts at byte 112 + 4 = 116 of the block, just past the group's kind word. The band setters
// write the first four of the six floats and leave the kind and the mode byte alone.
be_f32* GroupBFloats(uint32_t instance) {
  return PendingFloats(instance, kParamGroupBOffset + kParamGroupFloatsOffset);
}

// Sets the result word to 0, or to -1 with a report when the index leaves
// the block's eight channels; answers whether the setter may write.
bool AcceptIndex(uint32_t index, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  // The index is unsigned, so a caller's -1 arrives as 4294967295 and is refused by this one
  // comparison.
  if (index < kParamChannelCount) return true;
  SetEngineResult(resultOut.address(), kEngineErrorState);
  ReportEngineErrorWithValue(kReportError, kTextParamIndexOutOfRange.address(), index);
  return false;
}

// As AcceptIndex for the caller's float arrays: a null array is refused.
bool AcceptArrays(GuestPtr<be_f32> first, GuestPtr<be_f32> second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  // Only null is detected. The caller must provide as many floats as the setter reads: six for
  // SetBasePairs, eight for the channel setters and one matrix row for SetMatrixRow.
  if (first && second) return true;
  SetEngineResult(resultOut.address(), kEngineErrorState);
  ReportEngineErrorWithTwoValues(kReportError, kTextParamNoValues.address(), first.address(), second.address());
  return false;
}

void SetPair(be_f32* pair, float first, float second) {
  pair[0] = first;
  pair[1] = second;
}

// A pair is two 4-byte floats, so pair k starts 8 * k bytes after volume; pair 2 starts 16 bytes
// after it. k is not checked, and the callers stay within 0 to 2.
be_f32* BasePair(uint32_t instance, uint32_t k) {
  return PendingFloats(instance, offsetof(SoundParamBlock, volume) + 8 * k);
}

// Laid out as in BasePair, counted from panWeight.
be_f32* TailPair(uint32_t instance, uint32_t k) {
  return PendingFloats(instance, offsetof(SoundParamBlock, panWeight) + 8 * k);
}

}  // namespace

// Construction leaves zeros, not the defaults that ResetParams sets up, and takes any block
// address, not just an instance's pending copy.
uint32_t ConstructSoundParamBlock(uint32_t block) {
  SoundParamBlock& b = *GuestRecord<SoundParamBlock>(block);
  be_f32* matrixSeconds = GuestRecord<be_f32>(block + kParamMatrixSecondOffset);
  for (uint32_t i = 0; i < kParamChannelCount; ++i) {
    b.laneSums[i] = 0.0f;
    b.laneWeights[i] = 0.0f;
    b.values[i] = 0.0f;
    b.scales[i] = 0.0f;
  }
  for (uint32_t i = 0; i < kMatrixSide * kMatrixSide; ++i) {
    b.matrix[i] = 0.0f;
    matrixSeconds[i] = 0.0f;
  }
  // The length is tied to the offset of overrideMaskA by a static_assert in the header, so a field
  // added ahead of it stops the build until the constant is adjusted.
  std::memset(GuestRecord<uint8_t>(block), 0, kParamConstructedBytes);
  return block;
}

void ResetParams(uint32_t instance, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  ResetSoundParamBlock(PendingAddress(instance));
  // Must follow the reset, which leaves the owner word 0.
  Pending(instance).manager = instance;
}

// The single value becomes the second half here, after a first half of 0: 0.5 is stored as (0,
// 0.5). SetBasePair1 does the reverse and stores (0.5, 1).
void SetBasePair0(uint32_t instance, float value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(BasePair(instance, 0), float{*kParamDefaultA}, value);
}

void SetBasePair0Pair(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(BasePair(instance, 0), first, second);
}

void SetBasePair1(uint32_t instance, float value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(BasePair(instance, 1), value, float{*kParamDefaultB});
}

void SetBasePair1Pair(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(BasePair(instance, 1), first, second);
}

void SetBasePairs(uint32_t instance, GuestPtr<be_f32> values, GuestPtr<be_i32> resultOut) {
  // The one array is passed for both parameters, so a refusal reports its address twice.
  if (!AcceptArrays(values, values, resultOut)) return;
  // The values 1, 2, 3, 4, 5, 6 become the pairs (2, 1), (4, 3) and (6, 5).
  for (uint32_t k = 0; k < 3; ++k) SetPair(BasePair(instance, k), values[2 * k + 1], values[2 * k]);
}

void SetGroupBBands(uint32_t instance, float low, float high, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  const float a = float{*kParamDefaultA};
  // Has to come before the mapping, since it compares the caller's raw values. Low and high both 0
  // turn into 0 and 20,000, which map to 0 and 1; low 0 with high 500 is left as given.
  if (low == a && high == a) high = float{*kParamDefaultC};
  be_f32* f = GroupBFloats(instance);
  SetPair(f, MapToLogPosition(low), a);
  SetPair(f + 2, MapToLogPosition(high), a);
}

// Stores both floats as given: unlike in SetGroupBBands, the first is not mapped, so the caller
// passes a log position.
void SetGroupBBand0(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(GroupBFloats(instance), first, second);
}

void SetGroupBBand1(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(GroupBFloats(instance) + 2, first, second);
}

void SetChannelPairsAll(uint32_t instance, GuestPtr<be_f32> firsts, GuestPtr<be_i32> resultOut) {
  if (!AcceptArrays(firsts, firsts, resultOut)) return;
  SoundParamBlock& b = Pending(instance);
  for (uint32_t i = 0; i < kParamChannelCount; ++i) {
    b.laneSums[i] = firsts[i];
    // The seconds are cleared here, whereas SetChannelPair gives its one channel a second of 1.
    b.laneWeights[i] = 0.0f;
  }
}

void SetChannelPairsAllBoth(uint32_t instance, GuestPtr<be_f32> firsts, GuestPtr<be_f32> seconds,
                            GuestPtr<be_i32> resultOut) {
  if (!AcceptArrays(firsts, seconds, resultOut)) return;
  SoundParamBlock& b = Pending(instance);
  for (uint32_t i = 0; i < kParamChannelCount; ++i) {
    b.laneSums[i] = firsts[i];
    b.laneWeights[i] = seconds[i];
  }
}

// The index check and the result word are left to SetChannelPairBoth.
void SetChannelPair(uint32_t instance, uint32_t index, float value, GuestPtr<be_i32> resultOut) {
  SetChannelPairBoth(instance, index, value, float{*kParamDefaultB}, resultOut);
}

void SetChannelPairBoth(uint32_t instance, uint32_t index, float first, float second, GuestPtr<be_i32> resultOut) {
  if (!AcceptIndex(index, resultOut)) return;
  Pending(instance).laneSums[index] = first;
  Pending(instance).laneWeights[index] = second;
}

void SetMatrixRow(uint32_t instance, uint32_t row, GuestPtr<be_f32> firsts, GuestPtr<be_f32> seconds,
                  GuestPtr<be_i32> resultOut) {
  // The order matters: each check starts by setting the result to 0, so a second check run after a
  // failed one would wipe out its -1. The short circuit prevents that.
  if (!AcceptIndex(row, resultOut) || !AcceptArrays(firsts, seconds, resultOut)) return;
  for (uint32_t j = 0; j < kMatrixSide; ++j) {
    // Firsts and seconds lie in two separate tables with the same row-by-row index: with eight
    // columns, row 2 and column 3 give cell 19 in both.
    Pending(instance).matrix[kMatrixSide * row + j] = firsts[j];
    MatrixSeconds(instance)[kMatrixSide * row + j] = seconds[j];
  }
}

void SetMatrixCell(uint32_t instance, uint32_t row, uint32_t column, float first, float second,
                   GuestPtr<be_i32> resultOut) {
  // As in SetMatrixRow, a refused row must end the test before the column check resets the result.
  if (!AcceptIndex(row, resultOut) || !AcceptIndex(column, resultOut)) return;
  Pending(instance).matrix[kMatrixSide * row + column] = first;
  MatrixSeconds(instance)[kMatrixSide * row + column] = second;
}

void SetChannelPairB(uint32_t instance, uint32_t index, float value, GuestPtr<be_i32> resultOut) {
  SetChannelPairBBoth(instance, index, value, float{*kParamDefaultB}, resultOut);
}

// Works like SetChannelPairBoth on a second set of per-channel arrays, values and scales.
void SetChannelPairBBoth(uint32_t instance, uint32_t index, float first, float second, GuestPtr<be_i32> resultOut) {
  if (!AcceptIndex(index, resultOut)) return;
  Pending(instance).values[index] = first;
  Pending(instance).scales[index] = second;
}

void SetTailPair0(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(TailPair(instance, 0), first, second);
}

void SetTailPair1(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(TailPair(instance, 1), first, second);
}

void SetTailPair2(uint32_t instance, float first, float second, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  SetPair(TailPair(instance, 2), first, second);
}

void SetIntSetting(uint32_t instance, int32_t value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  Pending(instance).levelB = value;
}

void SetTailInt(uint32_t instance, int32_t value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  // The cast keeps the bit pattern, so -1 is stored as 0xFFFFFFFF.
  Pending(instance).param412 = static_cast<uint32_t>(value);
}

void SetFlagByte(uint32_t instance, uint32_t value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  // Only the low byte is kept: 256 is stored as 0, and GetFlagByte then answers 0.
  Pending(instance).wholeLoop = static_cast<uint8_t>(value);
}

uint32_t GetFlagByte(uint32_t instance, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  return Pending(instance).wholeLoop;
}

void SetLiveByte(uint32_t instance, uint32_t value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  const SoundInstance& s = *GuestRecord<SoundInstance>(instance);
  // The voices are picked by the instance's group and id. The mask hands them the same byte that
  // the cast below stores: 0x101 gives 1 in both places.
  SetContextVoicesSoundMode(s.voiceGroup, static_cast<int32_t>(uint32_t{s.instanceId}), kAnyId, kAnyId,
                            value & 0xFFu);
  Pending(instance).loop = static_cast<uint8_t>(value);
}

uint32_t GetLiveByte(uint32_t instance, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  // Reads the pending copy and does not ask the voices.
  return Pending(instance).loop;
}

// Both ignored operations leave the instance untouched and still report success, so a caller that
// checks the result carries on.
void IgnoredOperationA(uint32_t, uint32_t, GuestPtr<be_i32> resultOut) { SetEngineResult(resultOut.address(), 0); }

void IgnoredOperationB(uint32_t, uint32_t, uint32_t, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
}

std::span<const GuestFunctionDef> ParamBlockGuestFunctions() {
  // The static table is built on the first call and lives until the program ends, so the returned
  // span stays valid.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ConstructSoundParamBlock), GUEST_FUNCTION(ResetParams),
      GUEST_FUNCTION(SetBasePair0),             GUEST_FUNCTION(SetBasePair0Pair),
      GUEST_FUNCTION(SetBasePair1),             GUEST_FUNCTION(SetBasePair1Pair),
      GUEST_FUNCTION(SetBasePairs),             GUEST_FUNCTION(SetGroupBBands),
      GUEST_FUNCTION(SetGroupBBand0),           GUEST_FUNCTION(SetGroupBBand1),
      GUEST_FUNCTION(SetChannelPairsAll),       GUEST_FUNCTION(SetChannelPairsAllBoth),
      GUEST_FUNCTION(SetChannelPair),           GUEST_FUNCTION(SetChannelPairBoth),
      GUEST_FUNCTION(SetMatrixRow),             GUEST_FUNCTION(SetMatrixCell),
      GUEST_FUNCTION(SetChannelPairB),          GUEST_FUNCTION(SetChannelPairBBoth),
      GUEST_FUNCTION(SetTailPair0),             GUEST_FUNCTION(SetTailPair1),
      GUEST_FUNCTION(SetTailPair2),             GUEST_FUNCTION(SetIntSetting),
      GUEST_FUNCTION(SetTailInt),               GUEST_FUNCTION(SetFlagByte),
      GUEST_FUNCTION(GetFlagByte),              GUEST_FUNCTION(SetLiveByte),
      GUEST_FUNCTION(GetLiveByte),              GUEST_FUNCTION(IgnoredOperationA),
      GUEST_FUNCTION(IgnoredOperationB),
  };
  return functions;
}

}  // namespace korvend::soundengine
