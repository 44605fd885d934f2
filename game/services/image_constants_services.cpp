/*
 * Defines the owner tags, service names and network flag, pairing each value with a name string
 * that repeats the variable's name without its leading k.
 */
#include "game/services/image_constants_services.h"

namespace korvend::services {

// The length stands both in the type and in the MakeImageText call, and the two should be changed
// together. The text here has 6 characters in a length of 8.
ImageConstant<core::ImageText<8>> kAttachmentOwnerTag{"AttachmentOwnerTag", core::MakeImageText<8>("Attach")};
ImageConstant<core::ImageText<8>> kProfileOwnerTag{"ProfileOwnerTag", core::MakeImageText<8>("Profile")};
ImageConstant<core::ImageText<4>> kDefaultMessageBoxTitle{"DefaultMessageBoxTitle", core::MakeImageText<4>("  ")};
ImageConstant<core::ImageText<16>> kMessageBoxServiceName{"MessageBoxServiceName",
                                                          core::MakeImageText<16>("MessageBox")};
ImageConstant<core::ImageText<16>> kPlatformRequestServiceName{"PlatformRequestServiceName",
                                                               core::MakeImageText<16>("PlatformReq")};
// Same text as kProfileOwnerTag, but with length 16 instead of 8, so the two constants differ in
// type and cannot stand in for each other.
ImageConstant<core::ImageText<16>> kProfileServiceName{"ProfileServiceName", core::MakeImageText<16>("Profile")};
ImageConstant<core::ImageText<16>> kAwardPublisherName{"AwardPublisherName", core::MakeImageText<16>("Awards")};
ImageConstant<core::ImageText<16>> kOnlineReadServiceName{"OnlineReadServiceName",
                                                          core::MakeImageText<16>("OnlineRead")};
ImageConstant<core::ImageText<16>> kOnlineWriteServiceName{"OnlineWriteServiceName",
                                                           core::MakeImageText<16>("OnlineWrite")};
ImageConstant<core::ImageText<16>> kAttachmentItemName{"AttachmentItemName", core::MakeImageText<16>("replay")};
ImageConstant<uint8_t> kNetworkRequired{"NetworkRequired", uint8_t{0}};

}  // namespace korvend::services
