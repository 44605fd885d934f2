#pragma once
// Data of the title image that the save storage task uses: the service name
// of each start, its resource archive, the names and paths of its content
// package, the texts its notices are built from, the progress panel's anchor
// parts and the owner tags of its transfer buffers.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::services {

extern ImageConstant<core::ImageText<16>> kSaveTaskAutoName;
extern ImageConstant<core::ImageText<16>> kSaveTaskAskName;
extern ImageConstant<core::ImageText<16>> kLoadTaskAutoName;
extern ImageConstant<core::ImageText<16>> kLoadTaskAskName;
extern ImageConstant<core::ImageText<16>> kDeviceChoiceTaskName;
// The task's resource archive (type 5); entry 0 is the package thumbnail.
extern ImageConstant<core::ImageText<32>> kSaveTaskResourcePath;
// The data file inside an open package: the root name, ":\", the file.
extern ImageConstant<core::ImageText<17>> kSaveDataFilePath;
extern ImageConstant<core::ImageText<17>> kExtraContentFilePath;
extern ImageConstant<core::ImageText<8>> kSaveContentRootName;
extern ImageConstant<core::ImageText<42>> kSaveContentFileName;
extern ImageConstant<core::ImageText<32>> kSaveContentDisplayName;
// The no-room text holds the marker where the shortfall goes; the notice
// draw uses the same marker as its format.
extern ImageConstant<core::ImageText<4>> kSaveTextMarker;
extern ImageConstant<core::ImageText<8>> kShortfallFormat;
extern ImageConstant<core::ImageText<16>> kNoticeTopLeftPart;
extern ImageConstant<core::ImageText<16>> kNoticeBottomRightPart;
// A notice text no taller than this is drawn in a box narrowed by 16 above
// and below.
extern ImageConstant<be_f32> kNoticeOneLineHeight;
extern ImageConstant<core::ImageText<8>> kReadBufferOwnerTag;
extern ImageConstant<core::ImageText<8>> kWriteBufferOwnerTag;

}  // namespace korvend::services
