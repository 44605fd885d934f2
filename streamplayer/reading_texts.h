/*
 * Declares the constants whose guest addresses the sector readers, the bank index and the bank
 * loader hand to SetStreamErrorText when they refuse a call, plus the signature that a bank header
 * is compared with.
 */
#pragma once
// The reading layer's texts in the title image: its error texts, its
// identification text, and the stream bank signature.

#include "streamplayer/stream_texts.h"

#include <span>

namespace korvend::streamplayer {

// The number in each type is part of that type, so a definition has to repeat it exactly.
extern ImageConstant<StreamText<32>> kTextNoFreeReader;
extern ImageConstant<StreamText<48>> kTextReaderNoRequest;
// The first four refusals of StartReaderRead return -3; kTextStartInProgress, for a target still
// attached, returns -1.
extern ImageConstant<StreamText<32>> kTextStartNullReader;
extern ImageConstant<StreamText<44>> kTextStartNegativeCount;
extern ImageConstant<StreamText<48>> kTextStartTooManySectors;
extern ImageConstant<StreamText<32>> kTextStartNullBuffer;
extern ImageConstant<StreamText<52>> kTextStartInProgress;
extern ImageConstant<StreamText<32>> kTextStopNullReader;
extern ImageConstant<StreamText<52>> kTextStopNoRequest;
extern ImageConstant<StreamText<28>> kTextNullReader;
extern ImageConstant<StreamText<32>> kTextSlotOutOfRange;
extern ImageConstant<StreamText<32>> kTextNullBankRecord;
extern ImageConstant<StreamText<28>> kTextBadBankSlot;
extern ImageConstant<StreamText<40>> kTextBankWithoutEntries;
extern ImageConstant<StreamText<32>> kTextBadEntryNumber;
// Goes with -1 and leaves the running load untouched, unlike the later refusals of
// BeginStreamBankLoad, which mark the load as failed.
extern ImageConstant<StreamText<40>> kTextLoadInProgress;
extern ImageConstant<StreamText<32>> kTextLoadNullBuffer;
extern ImageConstant<StreamText<36>> kTextLoadBadBufferSize;
extern ImageConstant<StreamText<36>> kTextLoadNoReader;
extern ImageConstant<StreamText<40>> kTextLoadWrongSlot;
extern ImageConstant<StreamText<36>> kTextLoadNoLoader;
extern ImageConstant<StreamText<48>> kTextLoadMisalignedBuffer;
extern ImageConstant<StreamText<32>> kTextLoadBadSignature;
extern ImageConstant<StreamText<36>> kTextLoadTooManyEntries;
extern ImageConstant<StreamText<36>> kTextLoadEntryTooLarge;
extern ImageConstant<StreamText<52>> kTextLoadShortBank;
extern ImageConstant<StreamText<64>> kTextLoadRecordTooSmall;
extern ImageConstant<StreamText<64>> kTextLoadRecordUnregistered;
extern ImageConstant<StreamText<36>> kTextOpenFailed;
extern ImageConstant<StreamText<32>> kTextReadFailed;
extern ImageConstant<StreamText<44>> kTextNoFileService;
extern ImageConstant<StreamText<24>> kTextReadingLayerId;
// ParseHeader compares only the first three bytes, so the fourth byte of a bank's first word is
// ignored.
extern ImageConstant<StreamText<4>> kStreamBankSignature;  // "SBK"

// The span does not own the pointers it shows, so the array behind it must outlive every use.
std::span<GuestGlobalBase* const> ReadingTextGuestGlobals();

}  // namespace korvend::streamplayer

