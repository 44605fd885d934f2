#pragma once
// Title-image data of the error-message task: the pen, the 21 messages'
// headings and bodies (format strings drawn without arguments) and how long
// a message shows before the player may dismiss it.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::app_modes {

inline constexpr int32_t kMmieMessageCount = 21;

extern ImageConstant<be_f32> kMmiePenX;  // 0x82013940
extern ImageConstant<be_f32> kMmiePenY;  // 0x8201F288

// Frames a message shows before a press dismisses it.
extern ImageConstant<be_i32> kMmieDismissFrames;

// The texts, one after the other, in the image's string area.
inline constexpr uint32_t kMmieTextBlockSize = 0x540;  // up to the pen's y
extern ImageConstant<std::array<char, kMmieTextBlockSize>> kMmieMessageTexts;  // 0x8201ED48

// Guest addresses of message n's texts (1..21); the second body line is 0 for
// every message but 11.
uint32_t MmieHeadingText(int32_t message);
uint32_t MmieBodyText(int32_t message);
uint32_t MmieSecondLineText(int32_t message);

}  // namespace korvend::app_modes
