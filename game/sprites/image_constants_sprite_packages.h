#pragma once
// Title-image data of the sprite packages: the slots' base names and the file
// name formats built from them, the name directory, the name prefixes that
// choose an element's registration flags, owner tags and diagnostics.

#include "game/core/image_text.h"
#include "game/sprites/image_text_table.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::sprites {

constexpr uint32_t kSpriteBaseNameWidth = 8;
using SpriteBaseNameTexts = std::array<core::ImageText<kSpriteBaseNameWidth>, 49>;

// The texts of the 49 slot names and the table of their addresses that the
// table's start-up reads.
extern ImageConstant<SpriteBaseNameTexts> kSpritePackageBaseNameTexts;
extern ImageTextTable<49, kSpriteBaseNameWidth> kSpritePackageBaseNames;

// Each takes the slot's base name as its one string argument.
extern ImageConstant<core::ImageText<20>> kSpritePackFileFormat;
extern ImageConstant<core::ImageText<20>> kSpriteModelFileFormat;
extern ImageConstant<core::ImageText<20>> kSpriteNameDirectoryFile;

// Element-name prefixes of the registration flags.
extern ImageConstant<core::ImageText<12>> kSpriteProgramPrefix;   // 9 characters, slot 21
extern ImageConstant<core::ImageText<8>> kSpriteFrontEndPrefix;   // 4 characters, slots 5, 10, 15
extern ImageConstant<core::ImageText<12>> kSpriteOptionWordA;     // 8 characters
extern ImageConstant<core::ImageText<12>> kSpriteOptionWordB;     // 9 characters
extern ImageConstant<core::ImageText<12>> kSpriteOptionWordC;     // 8 characters
// Slots whose elements lock shader option 13.
extern ImageConstant<be_i32> kSpriteLockedSlotA;
extern ImageConstant<be_i32> kSpriteLockedSlotB;

extern ImageConstant<core::ImageText<16>> kSpriteElementTableOwnerTag;
extern ImageConstant<core::ImageText<16>> kSpriteIndexBlockOwnerTag;
extern ImageConstant<core::ImageText<16>> kSpriteTextureNamesOwnerTag;
extern ImageConstant<core::ImageText<16>> kSpriteTextureIdsOwnerTag;
extern ImageConstant<core::ImageText<16>> kSpriteElementRecordsOwnerTag;

// Debug-print formats of the element buffer words (the debug print is silent).
extern ImageConstant<core::ImageText<32>> kSpriteNoVertexBuffersFormat;
extern ImageConstant<core::ImageText<32>> kSpriteNoIndexBuffersFormat;

}  // namespace korvend::sprites
