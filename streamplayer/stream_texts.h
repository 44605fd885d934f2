/*
 * Declares the library's texts as image constants, which code refers to by guest address. The
 * width is part of a constant's type and is written both here and at the definition; if the two
 * differ, the definitions do not compile. StreamTextAt leads from a guest address to the host
 * text, and StreamTextGuestGlobals gives the constants as one list.
 */
#pragma once
// The stream library's texts in the title image: its messages, device names
// and identification texts, each zero-terminated in a field of fixed width.

#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

// N is the whole field in bytes with the closing zero, so a text has at most N - 1 characters.
template <size_t N>
using StreamText = ImageText<N>;

// Device names.
extern ImageConstant<StreamText<4>> kMemoryDeviceName;  // "MEM"
// The field is 8 bytes wide although the text and its zero need 5.
extern ImageConstant<StreamText<8>> kGameDeviceName;    // "GAME"
// Entry layer messages.
extern ImageConstant<StreamText<80>> kTextInitTwice;
extern ImageConstant<StreamText<96>> kTextShutdownWithoutInit;
extern ImageConstant<StreamText<96>> kTextShutdownPlayersUp;
extern ImageConstant<StreamText<72>> kTextAttachTwice;
extern ImageConstant<StreamText<96>> kTextDetachWithoutAttach;
extern ImageConstant<StreamText<96>> kTextDetachPlayersUp;
extern ImageConstant<StreamText<52>> kTextWakeGaveUp;
extern ImageConstant<StreamText<52>> kTextWorkerCNotEnded;
extern ImageConstant<StreamText<48>> kTextWorkerBNotEnded;
extern ImageConstant<StreamText<56>> kTextWorkerANotEnded;
extern ImageConstant<StreamText<72>> kTextPriorityC;
extern ImageConstant<StreamText<72>> kTextPriorityB;
extern ImageConstant<StreamText<72>> kTextPriorityA;
extern ImageConstant<StreamText<80>> kTextProcessorC;
extern ImageConstant<StreamText<80>> kTextProcessorB;
extern ImageConstant<StreamText<76>> kTextProcessorA;
extern ImageConstant<StreamText<44>> kTextStopBadMode;
extern ImageConstant<StreamText<80>> kTextStopWithoutStart;
extern ImageConstant<StreamText<72>> kTextCreateC;
extern ImageConstant<StreamText<72>> kTextCreateB;
extern ImageConstant<StreamText<68>> kTextCreateA;
extern ImageConstant<StreamText<40>> kTextStartBadMode;
extern ImageConstant<StreamText<48>> kTextStartTwice;
extern ImageConstant<StreamText<32>> kTextDefaultMessage;
// Library messages.
extern ImageConstant<StreamText<40>> kTextRegisterBadKind;
extern ImageConstant<StreamText<48>> kTextRegisterFull;
extern ImageConstant<StreamText<32>> kTextUnregisterBadSlot;
extern ImageConstant<StreamText<40>> kTextUnregisterBadKind;
// The wording and its zero fill this field completely.
extern ImageConstant<StreamText<36>> kTextRegisterAtBadSlot;
extern ImageConstant<StreamText<40>> kTextRegisterAtBadKind;
extern ImageConstant<StreamText<48>> kTextRegisterAtOverwrite;
extern ImageConstant<StreamText<16>> kTextDefaultHandlerName;
extern ImageConstant<StreamText<32>> kTextCoreId;
// This text and the four below have no pinned address, unlike the ones above.
extern ImageConstant<StreamText<64>> kTextLockFailed;
extern ImageConstant<StreamText<64>> kTextNullObject;
extern ImageConstant<StreamText<64>> kTextDeviceTableFull;
extern ImageConstant<StreamText<64>> kTextNoSuchDevice;
extern ImageConstant<StreamText<64>> kTextFileServiceThread;

// The host text of a text constant's guest address (for logs and tests).
const char* StreamTextAt(uint32_t address);

// The span refers to a static array and its pointers lead to the constants themselves, not to
// copies.
std::span<GuestGlobalBase* const> StreamTextGuestGlobals();

}  // namespace korvend::streamplayer
