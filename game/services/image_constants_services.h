#pragma once
// Data of the title image that the platform layer uses: the owner tags of its
// heap blocks, the names its services are started under, the title of a
// message box that names none, and whether the game needs the network.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::services {

extern ImageConstant<core::ImageText<8>> kAttachmentOwnerTag;
extern ImageConstant<core::ImageText<8>> kProfileOwnerTag;
// Two characters: the box's title when no user's title text applies.
extern ImageConstant<core::ImageText<4>> kDefaultMessageBoxTitle;
extern ImageConstant<core::ImageText<16>> kMessageBoxServiceName;
extern ImageConstant<core::ImageText<16>> kPlatformRequestServiceName;
extern ImageConstant<core::ImageText<16>> kProfileServiceName;
extern ImageConstant<core::ImageText<16>> kAwardPublisherName;
// The online operation service's names for a read and a statistics write,
// and the item name of a written view's attachment in its storage path.
extern ImageConstant<core::ImageText<16>> kOnlineReadServiceName;
extern ImageConstant<core::ImageText<16>> kOnlineWriteServiceName;
extern ImageConstant<core::ImageText<16>> kAttachmentItemName;
// 0: the game runs offline after a failed online start-up.
extern ImageConstant<uint8_t> kNetworkRequired;

}  // namespace korvend::services
