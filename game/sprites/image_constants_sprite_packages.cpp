/*
 * Defines the names, file name formats, name prefixes, slot numbers and owner tags used with
 * sprite packages. The slot names are built at compile time, and a second table holds their guest
 * addresses, which are filled in when the image loads. Several pinned texts lie back to back, so
 * their widths are part of the image layout.
 */
#include "game/sprites/image_constants_sprite_packages.h"

namespace korvend::sprites {
namespace {

using core::MakeImageText;

// Runs only at compile time, so the 49 names cost nothing at start-up.
consteval SpriteBaseNameTexts MakeBaseNameTexts() {
  SpriteBaseNameTexts texts{};
  for (size_t k = 0; k < texts.size(); ++k) {
    // Two decimal digits: k = 7 gives pkg07 and the last, k = 48, gives pkg48. With the terminator
    // that is 6 of the 8 bytes.
    const char name[] = {'p', 'k', 'g', static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), '\0'};
    texts[k] = MakeImageText<kSpriteBaseNameWidth>(name);
  }
  return texts;
}

}  // namespace

ImageConstant<SpriteBaseNameTexts> kSpritePackageBaseNameTexts{"kSpritePackageBaseNameTexts", MakeBaseNameTexts()};
// Word k is the texts' address plus 8 * k, so word 12 points 96 bytes in, at pkg12.
ImageTextTable<49, kSpriteBaseNameWidth> kSpritePackageBaseNames{"kSpritePackageBaseNames", PinnedAt{0x82537358},
                                                                 kSpritePackageBaseNameTexts};

// For slot name pkg07 this gives sprite\pkg07.spt.
ImageConstant<core::ImageText<20>> kSpritePackFileFormat{"kSpritePackFileFormat", PinnedAt{0x8201FC0C},
                                                         MakeImageText<20>("sprite\\%s.spt")};
// Same base name, other extension: a slot's two files differ only there.
ImageConstant<core::ImageText<20>> kSpriteModelFileFormat{"kSpriteModelFileFormat", PinnedAt{0x8201FC20},
                                                          MakeImageText<20>("sprite\\%s.spm")};
// A complete name with nothing to fill in. Its 20 bytes end at 0x8201FC0C, where the pack format
// begins.
ImageConstant<core::ImageText<20>> kSpriteNameDirectoryFile{"kSpriteNameDirectoryFile", PinnedAt{0x8201FBF8},
                                                            MakeImageText<20>("sprite\\names.dir")};

ImageConstant<core::ImageText<12>> kSpriteProgramPrefix{"kSpriteProgramPrefix", PinnedAt{0x8201FCB4},
                                                        MakeImageText<12>("prog_mesh")};
// Its 8 bytes reach exactly to kSpriteProgramPrefix at 0x8201FCB4.
ImageConstant<core::ImageText<8>> kSpriteFrontEndPrefix{"kSpriteFrontEndPrefix", PinnedAt{0x8201FCAC},
                                                        MakeImageText<8>("menu")};
ImageConstant<core::ImageText<12>> kSpriteOptionWordA{"kSpriteOptionWordA", PinnedAt{0x8201FCA0},
                                                      MakeImageText<12>("backdrop")};
ImageConstant<core::ImageText<12>> kSpriteOptionWordB{"kSpriteOptionWordB", PinnedAt{0x8201FC94},
                                                      MakeImageText<12>("highlight")};
// The three option words sit 12 bytes apart, from 0x8201FC88 to 0x8201FCA0, so none can be widened
// without running into the next text.
ImageConstant<core::ImageText<12>> kSpriteOptionWordC{"kSpriteOptionWordC", PinnedAt{0x8201FC88},
                                                      MakeImageText<12>("frontlit")};
// No slot is known to hold the decal packages yet: -1 matches none.
ImageConstant<be_i32> kSpriteLockedSlotA{"kSpriteLockedSlotA", PinnedAt{0x8208C8D4}, be_i32{21}};
ImageConstant<be_i32> kSpriteLockedSlotB{"kSpriteLockedSlotB", PinnedAt{0x8208C8D8}, be_i32{-1}};

ImageConstant<core::ImageText<16>> kSpriteElementTableOwnerTag{"kSpriteElementTableOwnerTag", PinnedAt{0x8201FC34},
                                                               MakeImageText<16>("SpriteElements")};
ImageConstant<core::ImageText<16>> kSpriteIndexBlockOwnerTag{"kSpriteIndexBlockOwnerTag", PinnedAt{0x820024D0},
                                                             MakeImageText<16>("SpriteIndices")};
// This tag and the two after it name no image address.
ImageConstant<core::ImageText<16>> kSpriteTextureNamesOwnerTag{"kSpriteTextureNamesOwnerTag",
                                                               MakeImageText<16>("SpriteTexNames")};
ImageConstant<core::ImageText<16>> kSpriteTextureIdsOwnerTag{"kSpriteTextureIdsOwnerTag",
                                                             MakeImageText<16>("SpriteTexIds")};
ImageConstant<core::ImageText<16>> kSpriteElementRecordsOwnerTag{"kSpriteElementRecordsOwnerTag",
                                                                 MakeImageText<16>("SpriteRecords")};

// 32 bytes on, at 0x8201FBD8, the index buffer format follows directly.
ImageConstant<core::ImageText<32>> kSpriteNoVertexBuffersFormat{"kSpriteNoVertexBuffersFormat", PinnedAt{0x8201FBB8},
                                                                MakeImageText<32>("no vertex buffers: %08X\n")};
ImageConstant<core::ImageText<32>> kSpriteNoIndexBuffersFormat{"kSpriteNoIndexBuffersFormat", PinnedAt{0x8201FBD8},
                                                               MakeImageText<32>("no index buffers: %08X\n")};

}  // namespace korvend::sprites
