/*
 * Defines the fixed texts and the one number that the save and load tasks use, each as a named
 * constant. The template number is the size of the text's buffer, so a longer replacement has to
 * fit it, and the texts are tied to one another where a path repeats the root name.
 */
#include "game/services/save/image_constants_save_task.h"

namespace korvend::services {

using core::MakeImageText;

ImageConstant<core::ImageText<16>> kSaveTaskAutoName{"SaveTaskAutoName", MakeImageText<16>("SaveAuto")};
ImageConstant<core::ImageText<16>> kSaveTaskAskName{"SaveTaskAskName", MakeImageText<16>("SaveAsk")};
ImageConstant<core::ImageText<16>> kLoadTaskAutoName{"LoadTaskAutoName", MakeImageText<16>("LoadAuto")};
ImageConstant<core::ImageText<16>> kLoadTaskAskName{"LoadTaskAskName", MakeImageText<16>("LoadAsk")};
ImageConstant<core::ImageText<16>> kDeviceChoiceTaskName{"DeviceChoiceTaskName", MakeImageText<16>("DeviceChoice")};
// The doubled backslash is a single character in the stored text, which makes this path 18
// characters long in a buffer of 32.
ImageConstant<core::ImageText<32>> kSaveTaskResourcePath{"SaveTaskResourcePath",
                                                         MakeImageText<32>("save\\save_task.arc")};
// The part before the colon is the same word as kSaveContentRootName, here and in the next path. A
// content package is reached through its root name, so all three have to change together.
ImageConstant<core::ImageText<17>> kSaveDataFilePath{"SaveDataFilePath", MakeImageText<17>("save:\\game.sav")};
ImageConstant<core::ImageText<17>> kExtraContentFilePath{"ExtraContentFilePath",
                                                         MakeImageText<17>("save:\\extra.dat")};
ImageConstant<core::ImageText<8>> kSaveContentRootName{"SaveContentRootName", MakeImageText<8>("save")};
ImageConstant<core::ImageText<42>> kSaveContentFileName{"SaveContentFileName", MakeImageText<42>("KORVENDSAVE")};
ImageConstant<core::ImageText<32>> kSaveContentDisplayName{"SaveContentDisplayName",
                                                           MakeImageText<32>("Korvend Save Data")};
ImageConstant<core::ImageText<4>> kSaveTextMarker{"SaveTextMarker", MakeImageText<4>("%s")};
// Takes exactly one integer argument.
ImageConstant<core::ImageText<8>> kShortfallFormat{"ShortfallFormat", MakeImageText<8>("%d")};
ImageConstant<core::ImageText<16>> kNoticeTopLeftPart{"NoticeTopLeftPart", MakeImageText<16>("p_ul")};
ImageConstant<core::ImageText<16>> kNoticeBottomRightPart{"NoticeBottomRightPart", MakeImageText<16>("p_lr")};
ImageConstant<be_f32> kNoticeOneLineHeight{"NoticeOneLineHeight", be_f32{32.0f}};
ImageConstant<core::ImageText<8>> kReadBufferOwnerTag{"ReadBufferOwnerTag", MakeImageText<8>("SaveRd")};
ImageConstant<core::ImageText<8>> kWriteBufferOwnerTag{"WriteBufferOwnerTag", MakeImageText<8>("SaveWr")};

}  // namespace korvend::services
