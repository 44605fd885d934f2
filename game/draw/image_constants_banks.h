#pragma once
// Title-image data of the image banks and texture packs: file names, owner
// tags of their heap blocks and the renderer's cube-face targets.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::draw {

using BankFileNameTable = std::array<core::ImageText<16>, 13>;

// A bank's load name is this format applied to its name of the table.
extern ImageConstant<core::ImageText<16>> kBankFileFormat;
extern ImageConstant<BankFileNameTable> kBankFileNames;
// The name directory that QueryDirectoryFile reads.
extern ImageConstant<core::ImageText<32>> kDirectoryFileName;

extern ImageConstant<core::ImageText<16>> kBankBlockOwnerTag;
extern ImageConstant<core::ImageText<16>> kBankIdsOwnerTag;
extern ImageConstant<core::ImageText<16>> kTextureListOwnerTag;

// Faces +X, -X, +Y, -Y, +Z, -Z of the renderer's cube map.
extern ImageConstant<std::array<be_u32, 6>> kCubeFaceTargets;

}  // namespace korvend::draw
