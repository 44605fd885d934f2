#include "platform/xam/console_settings.h"

namespace korvend::xam {

uint32_t XGetGameRegion() { return kGameRegionNorthAmerica; }

uint32_t XGetLanguage() { return kLanguageEnglish; }

}  // namespace korvend::xam
