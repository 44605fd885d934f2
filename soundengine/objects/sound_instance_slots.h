/*
 * Names the position of each operation in the sound instance's interface table. The table builder
 * stores functions at these positions and callers pass the same numbers to CallVirtual, so both
 * sides agree only through these values. The numbers run from 0 to 63 without gaps or repeats, and
 * the count that follows them sizes the table.
 */
#pragma once
// The slots of the sound instance's interface table. Slots 0, 1, 4-6, 9,
// 10, 12-16, 19, 28, 35, 42, 56, 61 and 62 are fixed by the engine's own
// calls and by the game's; the other operations follow in the order of the
// parameter setters, the identity getters, the playback queries, the
// variables and the bindings.

#include <cstdint>

namespace korvend::soundengine {

// In the one-slot base table, position 0 holds that class's destroy function instead, so this
// number means release only while the instance still has its own table.
inline constexpr uint32_t kInstanceSlotRelease = 0;
inline constexpr uint32_t kInstanceSlotGetState = 1;
inline constexpr uint32_t kInstanceSlotSetBasePair0Pair = 2;
inline constexpr uint32_t kInstanceSlotSetBasePair1 = 3;
inline constexpr uint32_t kInstanceSlotBindDefinitionByName = 4;
inline constexpr uint32_t kInstanceSlotBindDefinitionByAltKeyFromTable = 5;
inline constexpr uint32_t kInstanceSlotBindDefinitionByAltKey = 6;
inline constexpr uint32_t kInstanceSlotSetBasePair1Pair = 7;
inline constexpr uint32_t kInstanceSlotSetBasePairs = 8;
// The creation and shutdown code uses slots 9, 14, 42, 56, 61 and 62 by these names; renumbering
// one moves the caller and the table entry together, but not a caller that uses the bare number.
inline constexpr uint32_t kInstanceSlotUnbindDefinition = 9;
inline constexpr uint32_t kInstanceSlotResetParams = 10;
inline constexpr uint32_t kInstanceSlotSetGroupBBands = 11;
inline constexpr uint32_t kInstanceSlotStart = 12;
inline constexpr uint32_t kInstanceSlotCommit = 13;
inline constexpr uint32_t kInstanceSlotStopEx = 14;
inline constexpr uint32_t kInstanceSlotStop = 15;
inline constexpr uint32_t kInstanceSlotSetLiveByte = 16;
inline constexpr uint32_t kInstanceSlotSetGroupBBand0 = 17;
inline constexpr uint32_t kInstanceSlotSetGroupBBand1 = 18;
// This number is fixed, which is why the setter stands apart from the related ones at 2, 3, 7 and
// 8.
inline constexpr uint32_t kInstanceSlotSetBasePair0 = 19;
inline constexpr uint32_t kInstanceSlotSetChannelPairsAllBoth = 20;
inline constexpr uint32_t kInstanceSlotSetChannelPair = 21;
inline constexpr uint32_t kInstanceSlotSetChannelPairBoth = 22;
inline constexpr uint32_t kInstanceSlotSetMatrixRow = 23;
inline constexpr uint32_t kInstanceSlotSetMatrixCell = 24;
inline constexpr uint32_t kInstanceSlotSetChannelPairB = 25;
inline constexpr uint32_t kInstanceSlotSetChannelPairBBoth = 26;
inline constexpr uint32_t kInstanceSlotSetTailPair0 = 27;
// Also fixed, so it falls between two tail setters rather than beside its counterpart at 20.
inline constexpr uint32_t kInstanceSlotSetChannelPairsAll = 28;
inline constexpr uint32_t kInstanceSlotSetTailPair1 = 29;
inline constexpr uint32_t kInstanceSlotSetTailPair2 = 30;
inline constexpr uint32_t kInstanceSlotSetIntSetting = 31;
inline constexpr uint32_t kInstanceSlotSetTailInt = 32;
inline constexpr uint32_t kInstanceSlotSetFlagByte = 33;
inline constexpr uint32_t kInstanceSlotGetFlagByte = 34;
inline constexpr uint32_t kInstanceSlotSetInstanceVariable = 35;
inline constexpr uint32_t kInstanceSlotGetLiveByte = 36;
inline constexpr uint32_t kInstanceSlotIgnoredOperationA = 37;
inline constexpr uint32_t kInstanceSlotIgnoredOperationB = 38;
inline constexpr uint32_t kInstanceSlotGetDefinitionInfoA = 39;
inline constexpr uint32_t kInstanceSlotGetDefinitionInfoB = 40;
inline constexpr uint32_t kInstanceSlotGetDefinitionName = 41;
// A fixed number in the middle of the identity getters, which continue on both sides of it: 39 to
// 41 before, 43 to 45 after.
inline constexpr uint32_t kInstanceSlotDetachSlot = 42;
inline constexpr uint32_t kInstanceSlotGetDefinitionInfoC = 43;
inline constexpr uint32_t kInstanceSlotGetDefinitionSourceTable = 44;
inline constexpr uint32_t kInstanceSlotGetTemplateInfo = 45;
inline constexpr uint32_t kInstanceSlotGetVariableCount = 46;
inline constexpr uint32_t kInstanceSlotGetVariableName = 47;
inline constexpr uint32_t kInstanceSlotGetPlaybackStatus = 48;
inline constexpr uint32_t kInstanceSlotGetLivePlaybackFloat = 49;
inline constexpr uint32_t kInstanceSlotGetLivePlaybackPair = 50;
inline constexpr uint32_t kInstanceSlotGetPlaybackPair = 51;
inline constexpr uint32_t kInstanceSlotGetStartInfo = 52;
inline constexpr uint32_t kInstanceSlotSetInstanceVariablePair = 53;
inline constexpr uint32_t kInstanceSlotGetInstanceVariable = 54;
inline constexpr uint32_t kInstanceSlotAttachRowToSlot = 55;
// Fixed as well, and so it separates the two row attach operations at 55 and 57.
inline constexpr uint32_t kInstanceSlotDestroy = 56;
inline constexpr uint32_t kInstanceSlotAttachRowToSlotFromTable = 57;
inline constexpr uint32_t kInstanceSlotBindDefinitionByNameFromTable = 58;
inline constexpr uint32_t kInstanceSlotBindDefinitionByRowIndex = 59;
inline constexpr uint32_t kInstanceSlotBindDefinitionByRowIndexFromTable = 60;
// Init and shutdown are a pair: init calls slot 62 itself when it cannot make the row slots.
inline constexpr uint32_t kInstanceSlotInit = 61;
inline constexpr uint32_t kInstanceSlotShutdown = 62;
inline constexpr uint32_t kInstanceSlotBindDefinitionObject = 63;
// One more than the highest slot, 63. A new operation takes number 64 and raises this to 65, and
// needs its own entry in the table builder.
inline constexpr uint32_t kInstanceSlotCount = 64;

}  // namespace korvend::soundengine
