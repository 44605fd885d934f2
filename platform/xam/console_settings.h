#pragma once
// The console's own settings as a title reads them. This console is a North
// American one set to English: there is no settings interface to change
// either, and a title built for several regions then shows its English texts.

#include <cstdint>

namespace korvend::xam {

constexpr uint32_t kGameRegionNorthAmerica = 0x00FF;
constexpr uint32_t kLanguageEnglish = 1;

uint32_t XGetGameRegion();
uint32_t XGetLanguage();

}  // namespace korvend::xam
