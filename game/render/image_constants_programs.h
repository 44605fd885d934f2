#pragma once
// Data of the title image that the program objects use: the entry-point name
// every shader text shares, the value program parameters start from, the ten
// built-in program texts and the two set-up shader texts.
//
// The texts follow the register convention of the GL layer's constant
// uploads (docs/ARCHITECTURE.md, "Shader texts").

#include "game/core/image_constants_text.h"
#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::render {

// The entry point of every shader text: the built-in programs, the set-up
// shaders and the game's own program strings.
extern ImageConstant<core::ImageText<8>> kShaderEntryPoint;

// The value of every program parameter, all four components, once the
// built-in set is built. Fragment parameter 9 doubles as the fog colour with
// its w as the fog's weight, so 0 leaves fog off until the game sets it.
extern ImageConstant<be_f32> kInitialProgramParameter;

// Built-in program texts in the order vertex 0, fragment 0, vertex 1, ...,
// fragment 4: text 2k + 1 is the fragment program for k texture units, 2k
// the vertex program.
constexpr uint32_t kBuiltinProgramTextCount = 10;
using BuiltinProgramText = core::ImageText<2048>;
extern ImageConstant<BuiltinProgramText> kBuiltinProgramText[kBuiltinProgramTextCount];
// The image's table of the ten texts' guest addresses.
extern core::ImageAddressTable<kBuiltinProgramTextCount> kBuiltinProgramTexts;

// Guest address of the zero-terminated built-in text `index` as the image's
// table holds it (0 stands for a missing text); 0 for an index past the table.
uint32_t BuiltinProgramTextAddress(uint32_t index);

// The set-up shaders: a vertex shader that passes the position through and a
// pixel shader that writes the constant colour of register c0.
extern ImageConstant<core::ImageText<160>> kSetupVertexShaderText;
extern ImageConstant<core::ImageText<128>> kSetupPixelShaderText;

}  // namespace korvend::render
