/*
 * Places the loader's fixed texts in the title image, each at a pinned address and with a set
 * size. Some of them lie back to back, so a size cannot be raised without checking what is pinned
 * behind it.
 */
#include "game/data/image_constants_loader.h"

namespace korvend::data {

// The escaped backslash is one character, so the text takes seven of the eight bytes with its
// terminating zero.
ImageConstant<core::ImageText<8>> kLoaderSearchRootText{"LoaderSearchRootText", PinnedAt{0x820025C8},
                                                        core::MakeImageText<8>("game:\\")};
// A "./" step inside a path names the folder it is in.
ImageConstant<core::ImageText<4>> kPathCleanupPair{"PathCleanupPair", PinnedAt{0x82001ED8},
                                                   core::MakeImageText<4>("./")};

ImageConstant<core::ImageText<8>> kMovedDataOwnerTag{"kMovedDataOwnerTag", PinnedAt{0x82001E84},
                                                     core::MakeImageText<8>("LdMove")};
// Eight bytes from here end at 0x82001EC8, where kLoadPathOwnerTag is pinned.
ImageConstant<core::ImageText<8>> kResolvedNameOwnerTag{"kResolvedNameOwnerTag", PinnedAt{0x82001EC0},
                                                        core::MakeImageText<8>("LdFile")};
// Ends at 0x82001ED8, the address of kPathCleanupPair.
ImageConstant<core::ImageText<8>> kArchiveNameOwnerTag{"kArchiveNameOwnerTag", PinnedAt{0x82001ED0},
                                                       core::MakeImageText<8>("LdArch")};
// Ends at 0x82001EEC, where kStagingBufferOwnerTag begins.
ImageConstant<core::ImageText<8>> kInflateOutputOwnerTag{"kInflateOutputOwnerTag", PinnedAt{0x82001EE4},
                                                         core::MakeImageText<8>("LdInfl")};
ImageConstant<core::ImageText<8>> kStagingBufferOwnerTag{"kStagingBufferOwnerTag", PinnedAt{0x82001EEC},
                                                         core::MakeImageText<8>("LdStage")};

ImageConstant<core::ImageText<32>> kLoaderFailureMessage{"LoaderFailureMessage", PinnedAt{0x82000F4C},
                                                         core::MakeImageText<32>("the resource loader halted")};
ImageConstant<core::ImageText<16>> kLoaderFailureType{"LoaderFailureType", PinnedAt{0x82000FA4},
                                                      core::MakeImageText<16>("LoaderFailure")};

}  // namespace korvend::data
