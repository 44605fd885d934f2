#pragma once
// Option and settings questions that gameplay asks through this module.

#include <cstdint>

namespace korvend::camera {

// 2 in front-end mode 1, otherwise the first word of settings record A.
int32_t GetConfiguredLevel();
// The starting lives: the low byte of the option count, sign-extended.
int32_t OptionByteOneSettingForward();
// 0x8219FC20: whether the first sound word is clear.
uint32_t ForwardOptionQuery();

}  // namespace korvend::camera
