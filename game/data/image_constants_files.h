#pragma once
// Title-image data of the file layer.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::data {

// Turned into backslashes in every path the file layer hands the platform.
extern ImageConstant<core::ImageText<4>> kAltPathSeparator;

// The characters that end a path's folder part: backslash, slash and colon.
extern ImageConstant<core::ImageText<4>> kPathSeparatorSet;

// The 36-byte record handed to the platform's file-system cache start-up.
struct FileCacheParamsRecord {
  be_u32 words[9];
};
KORVEND_RECORD_SIZE(FileCacheParamsRecord, 36);
extern ImageConstant<FileCacheParamsRecord> kFileCacheParams;

}  // namespace korvend::data
