/*
 * Defines the constant names and numbers that bank and texture pack loading uses, as image
 * constants with fixed initial values.
 */
#include "game/draw/image_constants_banks.h"

namespace korvend::draw {
namespace {

using core::MakeImageText;

// The position in the table is the bank number, so the order matters: index 3 must stay "bank03".
consteval BankFileNameTable MakeBankFileNames() {
  return {MakeImageText<16>("bank00"), MakeImageText<16>("bank01"), MakeImageText<16>("bank02"),
          MakeImageText<16>("bank03"), MakeImageText<16>("bank04"), MakeImageText<16>("bank05"),
          MakeImageText<16>("bank06"), MakeImageText<16>("bank07"), MakeImageText<16>("bank08"),
          MakeImageText<16>("bank09"), MakeImageText<16>("bank10"), MakeImageText<16>("bank11"),
          MakeImageText<16>("bank12")};
}

}  // namespace

// With "bank03" this gives image\bank03.bnk, 16 characters and a terminator, so the result needs
// at least 17 bytes.
ImageConstant<core::ImageText<16>> kBankFileFormat{"kBankFileFormat", MakeImageText<16>("image\\%s.bnk")};
ImageConstant<BankFileNameTable> kBankFileNames{"kBankFileNames", MakeBankFileNames()};
ImageConstant<core::ImageText<32>> kDirectoryFileName{"kDirectoryFileName", MakeImageText<32>("image\\names.dir")};

ImageConstant<core::ImageText<16>> kBankBlockOwnerTag{"kBankBlockOwnerTag", MakeImageText<16>("ImageBank")};
ImageConstant<core::ImageText<16>> kBankIdsOwnerTag{"kBankIdsOwnerTag", MakeImageText<16>("ImageBankIds")};
ImageConstant<core::ImageText<16>> kTextureListOwnerTag{"kTextureListOwnerTag", MakeImageText<16>("TextureList")};

// CreateTextureFromDescription picks an entry by face number, so the order must match the order of
// faces in a cube description.
ImageConstant<std::array<be_u32, 6>> kCubeFaceTargets{
    "kCubeFaceTargets",
    {be_u32{0x9005}, be_u32{0x9006}, be_u32{0x9007}, be_u32{0x9008}, be_u32{0x9009}, be_u32{0x900A}}};

}  // namespace korvend::draw
