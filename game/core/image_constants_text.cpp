/*
 * Defines the parts that TextFileName joins into the text file's path: language class 0 gives
 * text\message_ja.bin, classes 1 to 5 text\message_en.bin.
 */
#include "game/core/image_constants_text.h"

namespace korvend::core {

ImageConstant<TextFileNamePart> kTextFileStem{"kTextFileStem", MakeImageText<16>("text\\message")};
ImageConstant<TextFileNamePart> kTextFileExtension{"kTextFileExtension", MakeImageText<16>(".bin")};
ImageConstant<TextFileNamePart> kJapaneseTextSuffix{"kJapaneseTextSuffix", MakeImageText<16>("_ja")};
ImageConstant<TextFileNamePart> kOtherTextSuffix{"kOtherTextSuffix", MakeImageText<16>("_en")};

// Keep as many entries as kLanguageSuffixCount: a shorter list leaves null pointers that
// WriteInitialValue would dereference.
ImageAddressTable<kLanguageSuffixCount> kLanguageSuffixes{
    "kLanguageSuffixes",
    {&kJapaneseTextSuffix, &kOtherTextSuffix, &kOtherTextSuffix, &kOtherTextSuffix, &kOtherTextSuffix,
     &kOtherTextSuffix}};

ImageConstant<ImageText<16>> kTextTableOwnerTag{"kTextTableOwnerTag", MakeImageText<16>("TextTable")};

}  // namespace korvend::core
