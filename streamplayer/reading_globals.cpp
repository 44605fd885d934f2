/*
 * Defines the reading layer's shared pools and words as objects in guest memory, most of them
 * pinned to fixed addresses, and hands them out as one list. The pinned places and record sizes
 * belong together: a larger record or pool could run into its neighbour.
 */
#include "streamplayer/reading_globals.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<StreamReadRequest, kReadRequestCount>> gReadRequests{"StreamReadRequestPool",
                                                                             PinnedAt{kReadRequestPoolAddress}};
GuestGlobal<std::array<BufferTarget, kBufferTargetCount>> gBufferTargets{"BufferTargetPool",
                                                                          PinnedAt{kBufferTargetPoolAddress}};
GuestGlobal<std::array<SectorReader, kSectorReaderCount>> gSectorReaders{"SectorReaderPool",
                                                                          PinnedAt{kSectorReaderPoolAddress}};
// Takes 0x580 bytes and ends exactly where the sector reader pool begins, so it has no room to
// grow.
GuestGlobal<ReadingLayerState> gReadingLayer{"ReadingLayerState", PinnedAt{0x84B5A000}};
GuestGlobal<BankLoadBuffer> gBankLoadBuffer{"StreamBankLoadBuffer", PinnedAt{0x84B41500}};
// Holds one sector, 2048 bytes.
GuestGlobal<std::array<uint8_t, kSectorBytes>> gBankLoaderBuffer{"StreamBankLoaderBuffer", PinnedAt{0x84B68B20}};
GuestGlobal<ReadingLayerWords> gReadingLayerWords{"ReadingLayerWords", PinnedAt{0x84B4BB40}};
GuestGlobal<be_u32> gReadRequestPoolUses{"StreamReadRequestPoolUses", PinnedAt{0x84B4BAF0}};
GuestGlobal<be_i32> gServerPassProgress{"StreamServerPassProgress"};
// The end sector players read to: -1 reads each request to its sector count.
ImageConstant<be_i32> gReadLimitWord{"StreamReadLimit", PinnedAt{0x82589E34}, be_i32{-1}};

std::span<GuestGlobalBase* const> ReadingGuestGlobals() {
  // Static, so the returned span stays valid after the call. A global added above needs its own
  // entry here.
  static GuestGlobalBase* const globals[] = {&gReadRequests,     &gBufferTargets,      &gSectorReaders,
                                             &gReadingLayer,     &gBankLoadBuffer,     &gBankLoaderBuffer,
                                             &gReadingLayerWords, &gReadRequestPoolUses, &gServerPassProgress,
                                             &gReadLimitWord};
  return globals;
}

}  // namespace korvend::streamplayer
