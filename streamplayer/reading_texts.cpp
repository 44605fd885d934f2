/*
 * Holds the reading layer's message texts, its identification text and the bank signature as
 * constants in guest memory, and hands them out as one list. Each text is stored in a field of
 * fixed width, a multiple of four bytes, and carries its own variable name as a string. Rewording
 * a text therefore means checking its width, and renaming a constant means changing the name in
 * two places. The opening words of a message tell which operation reports it.
 */
#include "streamplayer/reading_texts.h"

namespace korvend::streamplayer {

// The width counts the closing zero as well: these 30 characters need 31 of the 32 bytes.
ImageConstant<StreamText<32>> kTextNoFreeReader{"kTextNoFreeReader", MakeImageText<32>("Sector readers: no free reader")};
ImageConstant<StreamText<48>> kTextReaderNoRequest{"kTextReaderNoRequest", MakeImageText<48>("Sector readers: no read request for the reader")};
ImageConstant<StreamText<32>> kTextStartNullReader{"kTextStartNullReader", MakeImageText<32>("Sector reader read: null reader")};
ImageConstant<StreamText<44>> kTextStartNegativeCount{"kTextStartNegativeCount", MakeImageText<44>("Sector reader read: negative sector count")};
// At 2048 bytes a sector, 0x100000 sectors are 2147483648 bytes, the first count that a signed
// 32-bit integer cannot hold.
ImageConstant<StreamText<48>> kTextStartTooManySectors{"kTextStartTooManySectors", MakeImageText<48>("Sector reader read: 0x100000 sectors or more")};
ImageConstant<StreamText<32>> kTextStartNullBuffer{"kTextStartNullBuffer", MakeImageText<32>("Sector reader read: null buffer")};
ImageConstant<StreamText<52>> kTextStartInProgress{"kTextStartInProgress", MakeImageText<52>("Sector reader read: a read is already in progress")};
ImageConstant<StreamText<32>> kTextStopNullReader{"kTextStopNullReader", MakeImageText<32>("Sector reader stop: null reader")};
ImageConstant<StreamText<52>> kTextStopNoRequest{"kTextStopNoRequest", MakeImageText<52>("Sector reader stop: the reader has no read request")};
ImageConstant<StreamText<28>> kTextNullReader{"kTextNullReader", MakeImageText<28>("Sector reader: null reader")};
// The bank table has 256 slots, so the numbers within range are 0 to 255.
ImageConstant<StreamText<32>> kTextSlotOutOfRange{"kTextSlotOutOfRange", MakeImageText<32>("Stream bank: slot out of range")};
ImageConstant<StreamText<32>> kTextNullBankRecord{"kTextNullBankRecord", MakeImageText<32>("Stream bank: null index record")};
ImageConstant<StreamText<28>> kTextBadBankSlot{"kTextBadBankSlot", MakeImageText<28>("Stream bank: bad bank slot")};
ImageConstant<StreamText<40>> kTextBankWithoutEntries{"kTextBankWithoutEntries", MakeImageText<40>("Stream bank: the bank has no entries")};
ImageConstant<StreamText<32>> kTextBadEntryNumber{"kTextBadEntryNumber", MakeImageText<32>("Stream bank: bad entry number")};
ImageConstant<StreamText<40>> kTextLoadInProgress{"kTextLoadInProgress", MakeImageText<40>("Stream bank load: a load is in progress")};
ImageConstant<StreamText<32>> kTextLoadNullBuffer{"kTextLoadNullBuffer", MakeImageText<32>("Stream bank load: null buffer")};
ImageConstant<StreamText<36>> kTextLoadBadBufferSize{"kTextLoadBadBufferSize", MakeImageText<36>("Stream bank load: bad buffer size")};
ImageConstant<StreamText<36>> kTextLoadNoReader{"kTextLoadNoReader", MakeImageText<36>("Stream bank load: no sector reader")};
ImageConstant<StreamText<40>> kTextLoadWrongSlot{"kTextLoadWrongSlot", MakeImageText<40>("Stream bank load: not the loading slot")};
ImageConstant<StreamText<36>> kTextLoadNoLoader{"kTextLoadNoLoader", MakeImageText<36>("Stream bank load: no load reader")};
// Has no byte to spare: 47 characters and the closing zero fill the 48.
ImageConstant<StreamText<48>> kTextLoadMisalignedBuffer{"kTextLoadMisalignedBuffer", MakeImageText<48>("Stream bank load: buffer not aligned to 4 bytes")};
ImageConstant<StreamText<32>> kTextLoadBadSignature{"kTextLoadBadSignature", MakeImageText<32>("Stream bank load: bad signature")};
ImageConstant<StreamText<36>> kTextLoadTooManyEntries{"kTextLoadTooManyEntries", MakeImageText<36>("Stream bank load: too many entries")};
ImageConstant<StreamText<36>> kTextLoadEntryTooLarge{"kTextLoadEntryTooLarge", MakeImageText<36>("Stream bank load: entry too large")};
ImageConstant<StreamText<52>> kTextLoadShortBank{"kTextLoadShortBank", MakeImageText<52>("Stream bank load: the bank ends before its entries")};
// The room a bank needs grows with its entries: 100 of them take 282 + 200 = 482 bytes with u16
// sector counts, or 284 + 400 = 684 with u32 byte sizes.
ImageConstant<StreamText<64>> kTextLoadRecordTooSmall{"kTextLoadRecordTooSmall", MakeImageText<64>("Stream bank load: the index record is too small for the bank")};
// Also full, with 63 characters and the closing zero in 64 bytes; a longer wording needs a wider
// field.
ImageConstant<StreamText<64>> kTextLoadRecordUnregistered{"kTextLoadRecordUnregistered", MakeImageText<64>("Stream bank load: the index record's capacity is not registered")};
// A format that takes one string, as does the next one. The width covers the format alone, so the
// buffer for the finished message needs room for the file name too.
ImageConstant<StreamText<36>> kTextOpenFailed{"kTextOpenFailed", MakeImageText<36>("Stream file cannot be opened: %s")};
ImageConstant<StreamText<32>> kTextReadFailed{"kTextReadFailed", MakeImageText<32>("Stream file cannot be read: %s")};
ImageConstant<StreamText<44>> kTextNoFileService{"kTextNoFileService", MakeImageText<44>("Stream file service: no device for the file")};
// The one text here with a fixed address; StartReadingLayer stores that address in the layer's
// id_text word.
ImageConstant<StreamText<24>> kTextReadingLayerId{"kTextReadingLayerId", PinnedAt{0x821093A8}, MakeImageText<24>("Stream reading layer")};
// Data rather than a message: three letters and the closing zero make up the four bytes.
ImageConstant<StreamText<4>> kStreamBankSignature{"kStreamBankSignature", MakeImageText<4>("SBK")};

std::span<GuestGlobalBase* const> ReadingTextGuestGlobals() {
  // Static, so the span handed out stays valid. Entries follow the order of the definitions above,
  // which makes a missing one easy to spot; a new text has to be added by hand.
  static GuestGlobalBase* const globals[] = {
      &kTextNoFreeReader,
      &kTextReaderNoRequest,
      &kTextStartNullReader,
      &kTextStartNegativeCount,
      &kTextStartTooManySectors,
      &kTextStartNullBuffer,
      &kTextStartInProgress,
      &kTextStopNullReader,
      &kTextStopNoRequest,
      &kTextNullReader,
      &kTextSlotOutOfRange,
      &kTextNullBankRecord,
      &kTextBadBankSlot,
      &kTextBankWithoutEntries,
      &kTextBadEntryNumber,
      &kTextLoadInProgress,
      &kTextLoadNullBuffer,
      &kTextLoadBadBufferSize,
      &kTextLoadNoReader,
      &kTextLoadWrongSlot,
      &kTextLoadNoLoader,
      &kTextLoadMisalignedBuffer,
      &kTextLoadBadSignature,
      &kTextLoadTooManyEntries,
      &kTextLoadEntryTooLarge,
      &kTextLoadShortBank,
      &kTextLoadRecordTooSmall,
      &kTextLoadRecordUnregistered,
      &kTextOpenFailed,
      &kTextReadFailed,
      &kTextNoFileService,
      &kTextReadingLayerId,
      &kStreamBankSignature};
  return globals;
}

}  // namespace korvend::streamplayer

