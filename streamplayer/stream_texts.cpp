/*
 * Defines the library's messages and names as image constants, and gives the host a way to read
 * them. A constant with PinnedAt has a given guest address, and the width in its type sets how far
 * its field reaches. Most pinned fields lie end to end, so a width cannot grow without running
 * into the next text. StreamTextGuestGlobals lists the constants, and StreamTextAt turns a guest
 * address back into a host text.
 */
#include "streamplayer/stream_texts.h"

#include "platform/runtime/guest_memory.h"

namespace korvend::streamplayer {

// Three letters and the closing zero fill the 4 bytes. The field ends at 0x82105CB8, where
// kTextInitTwice starts.
ImageConstant<StreamText<4>> kMemoryDeviceName{"kMemoryDeviceName", PinnedAt{0x82105CB4}, MakeImageText<4>("MEM")};
// Lies just below kMemoryDeviceName: 0x82105CAC plus 8 is 0x82105CB4.
ImageConstant<StreamText<8>> kGameDeviceName{"kGameDeviceName", PinnedAt{0x82105CAC}, MakeImageText<8>("GAME")};

// 80 bytes are 0x50, so the field reaches up to 0x82105D08, the address of the next text.
ImageConstant<StreamText<80>> kTextInitTwice{"kTextInitTwice", PinnedAt{0x82105CB8},
                                             MakeImageText<80>("Stream library: already initialised")};
ImageConstant<StreamText<96>> kTextShutdownWithoutInit{
    "kTextShutdownWithoutInit", PinnedAt{0x82105D08},
    MakeImageText<96>("Stream library: shut down without being initialised")};
// Ends at 0x82105DC8, which leaves 0x38 bytes before kTextAttachTwice. It is the one gap between
// kGameDeviceName and kTextStartTwice.
ImageConstant<StreamText<96>> kTextShutdownPlayersUp{
    "kTextShutdownPlayersUp", PinnedAt{0x82105D68},
    MakeImageText<96>("Stream library: not shut down while the stream players are started")};
// From here to kTextStartTwice the fields follow one another without a gap, with widths from 40 to
// 96 bytes.
ImageConstant<StreamText<72>> kTextAttachTwice{"kTextAttachTwice", PinnedAt{0x82105E00},
                                               MakeImageText<72>("Stream library: an audio engine is already attached")};
ImageConstant<StreamText<96>> kTextDetachWithoutAttach{
    "kTextDetachWithoutAttach", PinnedAt{0x82105E48},
    MakeImageText<96>("Stream library: no audio engine is attached to detach")};
ImageConstant<StreamText<96>> kTextDetachPlayersUp{
    "kTextDetachPlayersUp", PinnedAt{0x82105EA8},
    MakeImageText<96>("Stream library: audio engine not detached while the stream players are started")};
ImageConstant<StreamText<52>> kTextWakeGaveUp{"kTextWakeGaveUp", PinnedAt{0x82105F08},
                                              MakeImageText<52>("Stream worker C did not take its wake request")};
// The 30 s in this text and the next two is plain wording; changing a wait does not change it.
ImageConstant<StreamText<52>> kTextWorkerCNotEnded{"kTextWorkerCNotEnded", PinnedAt{0x82105F3C},
                                                   MakeImageText<52>("Stream worker C did not end within 30 s")};
ImageConstant<StreamText<48>> kTextWorkerBNotEnded{"kTextWorkerBNotEnded", PinnedAt{0x82105F70},
                                                   MakeImageText<48>("Stream worker B did not end within 30 s")};
ImageConstant<StreamText<56>> kTextWorkerANotEnded{"kTextWorkerANotEnded", PinnedAt{0x82105FA0},
                                                   MakeImageText<56>("Stream worker A did not end within 30 s")};
ImageConstant<StreamText<72>> kTextPriorityC{"kTextPriorityC", PinnedAt{0x82105FD8},
                                             MakeImageText<72>("Stream worker C: its priority cannot be set")};
ImageConstant<StreamText<72>> kTextPriorityB{"kTextPriorityB", PinnedAt{0x82106020},
                                             MakeImageText<72>("Stream worker B: its priority cannot be set")};
ImageConstant<StreamText<72>> kTextPriorityA{"kTextPriorityA", PinnedAt{0x82106068},
                                             MakeImageText<72>("Stream worker A: its priority cannot be set")};
ImageConstant<StreamText<80>> kTextProcessorC{"kTextProcessorC", PinnedAt{0x821060B0},
                                              MakeImageText<80>("Stream worker C: its hardware thread cannot be set")};
ImageConstant<StreamText<80>> kTextProcessorB{"kTextProcessorB", PinnedAt{0x82106100},
                                              MakeImageText<80>("Stream worker B: its hardware thread cannot be set")};
// The field is 4 bytes narrower than those for workers C and B. 0x82106150 plus 0x4C is
// 0x8210619C, so 80 bytes would run into kTextStopBadMode.
ImageConstant<StreamText<76>> kTextProcessorA{"kTextProcessorA", PinnedAt{0x82106150},
                                              MakeImageText<76>("Stream worker A: its hardware thread cannot be set")};
ImageConstant<StreamText<44>> kTextStopBadMode{"kTextStopBadMode", PinnedAt{0x8210619C},
                                               MakeImageText<44>("Stream service stopped in an unknown mode")};
ImageConstant<StreamText<80>> kTextStopWithoutStart{
    "kTextStopWithoutStart", PinnedAt{0x821061C8}, MakeImageText<80>("Stream service stopped without being started")};
ImageConstant<StreamText<72>> kTextCreateC{"kTextCreateC", PinnedAt{0x82106218},
                                           MakeImageText<72>("Stream worker C cannot be created")};
ImageConstant<StreamText<72>> kTextCreateB{"kTextCreateB", PinnedAt{0x82106260},
                                           MakeImageText<72>("Stream worker B cannot be created")};
// 68 bytes here, not 72 as for workers C and B, because kTextStartBadMode starts 0x44 bytes on, at
// 0x821062EC.
ImageConstant<StreamText<68>> kTextCreateA{"kTextCreateA", PinnedAt{0x821062A8},
                                           MakeImageText<68>("Stream worker A cannot be created")};
ImageConstant<StreamText<40>> kTextStartBadMode{"kTextStartBadMode", PinnedAt{0x821062EC},
                                                MakeImageText<40>("Stream service: unknown mode")};
// Last field of the run, ending at 0x82106344.
ImageConstant<StreamText<48>> kTextStartTwice{"kTextStartTwice", PinnedAt{0x82106314},
                                              MakeImageText<48>("Stream service already started")};
ImageConstant<StreamText<32>> kTextDefaultMessage{"kTextDefaultMessage", PinnedAt{0x82107050},
                                                  MakeImageText<32>("Stream library")};
// Starts a second run without gaps, which goes on to the end of kTextRegisterAtOverwrite at
// 0x82108DB4.
ImageConstant<StreamText<40>> kTextRegisterBadKind{"kTextRegisterBadKind", PinnedAt{0x82108C98},
                                                   MakeImageText<40>("Stream service: no such kind")};
// The number of slots is written out in the wording, so a change of that number has to be made
// here by hand.
ImageConstant<StreamText<48>> kTextRegisterFull{"kTextRegisterFull", PinnedAt{0x82108CC0},
                                                MakeImageText<48>("Stream service: all six slots are taken")};
ImageConstant<StreamText<32>> kTextUnregisterBadSlot{"kTextUnregisterBadSlot", PinnedAt{0x82108CF0},
                                                     MakeImageText<32>("Stream service: no such slot")};
ImageConstant<StreamText<40>> kTextUnregisterBadKind{"kTextUnregisterBadKind", PinnedAt{0x82108D10},
                                                     MakeImageText<40>("Stream service: no such kind to clear")};
// An exact fit: 35 characters and the closing zero take all 36 bytes, and kTextRegisterAtBadKind
// follows directly at 0x82108D5C. A longer wording has no room.
ImageConstant<StreamText<36>> kTextRegisterAtBadSlot{"kTextRegisterAtBadSlot", PinnedAt{0x82108D38},
                                                     MakeImageText<36>("Stream service: no such slot to set")};
ImageConstant<StreamText<40>> kTextRegisterAtBadKind{"kTextRegisterAtBadKind", PinnedAt{0x82108D5C},
                                                     MakeImageText<40>("Stream service: no such kind to set")};
ImageConstant<StreamText<48>> kTextRegisterAtOverwrite{
    "kTextRegisterAtOverwrite", PinnedAt{0x82108D84}, MakeImageText<48>("Stream service: a handler is replaced")};
// Pinned apart from the other texts, at a lower address than any of them. The wording and its zero
// take 10 of the 16 bytes.
ImageConstant<StreamText<16>> kTextDefaultHandlerName{"kTextDefaultHandlerName", PinnedAt{0x820220FC},
                                                      MakeImageText<16>("(unnamed)")};
ImageConstant<StreamText<32>> kTextCoreId{"kTextCoreId", PinnedAt{0x82109268},
                                          MakeImageText<32>("Korvend stream library")};
// This text and the four after it have no pinned address, so code has to ask the constant for its
// address instead of using a fixed number.
ImageConstant<StreamText<64>> kTextLockFailed{"kTextLockFailed",
                                              MakeImageText<64>("Stream library: a lock cannot be used")};
ImageConstant<StreamText<64>> kTextNullObject{"kTextNullObject",
                                              MakeImageText<64>("Stream library: no object to destroy")};
ImageConstant<StreamText<64>> kTextDeviceTableFull{"kTextDeviceTableFull",
                                                   MakeImageText<64>("Stream library: the device table is full")};
ImageConstant<StreamText<64>> kTextNoSuchDevice{"kTextNoSuchDevice",
                                                MakeImageText<64>("Stream library: no such device")};
ImageConstant<StreamText<64>> kTextFileServiceThread{
    "kTextFileServiceThread", MakeImageText<64>("Stream library: a file service thread cannot be created")};

// Zero gives an empty text, not a null pointer, so the result can be printed without a test. Any
// other address is translated as it stands and has to be that of a zero-terminated text. The
// result points into guest memory and is not a copy.
const char* StreamTextAt(uint32_t address) {
  return address != 0u ? reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)) : "";
}

std::span<GuestGlobalBase* const> StreamTextGuestGlobals() {
  // Static storage keeps the returned span valid after the call. The entries are in the order of
  // the definitions above, which makes a forgotten one easy to find; a constant that is not
  // entered here is absent from the span.
  static GuestGlobalBase* const globals[] = {
      &kMemoryDeviceName,
      &kGameDeviceName,
      &kTextInitTwice,
      &kTextShutdownWithoutInit,
      &kTextShutdownPlayersUp,
      &kTextAttachTwice,
      &kTextDetachWithoutAttach,
      &kTextDetachPlayersUp,
      &kTextWakeGaveUp,
      &kTextWorkerCNotEnded,
      &kTextWorkerBNotEnded,
      &kTextWorkerANotEnded,
      &kTextPriorityC,
      &kTextPriorityB,
      &kTextPriorityA,
      &kTextProcessorC,
      &kTextProcessorB,
      &kTextProcessorA,
      &kTextStopBadMode,
      &kTextStopWithoutStart,
      &kTextCreateC,
      &kTextCreateB,
      &kTextCreateA,
      &kTextStartBadMode,
      &kTextStartTwice,
      &kTextDefaultMessage,
      &kTextRegisterBadKind,
      &kTextRegisterFull,
      &kTextUnregisterBadSlot,
      &kTextUnregisterBadKind,
      &kTextRegisterAtBadSlot,
      &kTextRegisterAtBadKind,
      &kTextRegisterAtOverwrite,
      &kTextDefaultHandlerName,
      &kTextCoreId,
      &kTextLockFailed,
      &kTextNullObject,
      &kTextDeviceTableFull,
      &kTextNoSuchDevice,
      &kTextFileServiceThread,
  };
  return globals;
}

}  // namespace korvend::streamplayer
