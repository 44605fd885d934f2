#pragma once
// Title-image data of the resource loader.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::data {

// The text of the only data-search root.
extern ImageConstant<core::ImageText<8>> kLoaderSearchRootText;
// Taken out of every resolved name, again and again until none is left.
extern ImageConstant<core::ImageText<4>> kPathCleanupPair;

// Owner tags of the loader's heap blocks.
extern ImageConstant<core::ImageText<8>> kMovedDataOwnerTag;
extern ImageConstant<core::ImageText<8>> kResolvedNameOwnerTag;
extern ImageConstant<core::ImageText<8>> kArchiveNameOwnerTag;
extern ImageConstant<core::ImageText<8>> kInflateOutputOwnerTag;
extern ImageConstant<core::ImageText<8>> kStagingBufferOwnerTag;

// The two words of the exception a halted loader raises: its message and its
// type name.
extern ImageConstant<core::ImageText<32>> kLoaderFailureMessage;
extern ImageConstant<core::ImageText<16>> kLoaderFailureType;

}  // namespace korvend::data
