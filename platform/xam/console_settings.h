#pragma once
// The console's own settings as a title reads them. This console is a North
// American one set to English; tests (there is no settings interface) may
// change the region and the stored language.

#include <cstdint>

namespace korvend::xam {

constexpr uint32_t kGameRegionNorthAmerica = 0x00FF;
constexpr uint32_t kGameRegionJapan = 0x0101;
constexpr uint32_t kLanguageEnglish = 1;
constexpr uint32_t kLanguageJapanese = 2;
constexpr uint32_t kLastLanguage = 12;

// Also the AV-pack query of the title: one stand-in answers both.
uint32_t XGetGameRegion();
// The stored language 1..12; a stored 0 or one above 12 falls back to the
// region's language (Japanese in Japan, else English).
uint32_t XGetLanguage();

void SetGameRegion(uint32_t region);
void SetStoredLanguage(uint32_t language);
void RestoreConsoleSettings();

}  // namespace korvend::xam
