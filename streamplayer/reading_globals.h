#pragma once
// The reading layer's pools and words in guest memory.

#include "streamplayer/reading_records.h"

#include <span>

namespace korvend::streamplayer {

// The words at 0x84B4BB40: the identification text's address and the
// reading layer's use count.
struct ReadingLayerWords {
  be_u32 id_text;
  be_u32 uses;
};
KORVEND_RECORD_SIZE(ReadingLayerWords, 8);

extern GuestGlobal<std::array<StreamReadRequest, kReadRequestCount>> gReadRequests;
extern GuestGlobal<std::array<BufferTarget, kBufferTargetCount>> gBufferTargets;
extern GuestGlobal<std::array<SectorReader, kSectorReaderCount>> gSectorReaders;
extern GuestGlobal<ReadingLayerState> gReadingLayer;
extern GuestGlobal<BankLoadBuffer> gBankLoadBuffer;
extern GuestGlobal<std::array<uint8_t, kSectorBytes>> gBankLoaderBuffer;
extern GuestGlobal<ReadingLayerWords> gReadingLayerWords;
extern GuestGlobal<be_u32> gReadRequestPoolUses;
extern GuestGlobal<be_i32> gServerPassProgress;
extern ImageConstant<be_i32> gReadLimitWord;

// The buffer target pool's use count (0x84B4BB34, beside the error hooks).
be_u32& BufferTargetPoolUses();

std::span<GuestGlobalBase* const> ReadingGuestGlobals();

}  // namespace korvend::streamplayer
