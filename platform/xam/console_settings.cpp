/*
 * Keeps the region and the stored language in two independent atomics, which the getters read and
 * the setters replace unchecked; a bad language is dealt with on reading.
 */
#include "platform/xam/console_settings.h"

#include <atomic>

namespace korvend::xam {
namespace {

std::atomic<uint32_t> g_region{kGameRegionNorthAmerica};
std::atomic<uint32_t> g_stored_language{kLanguageEnglish};

}  // namespace

uint32_t XGetGameRegion() { return g_region; }

uint32_t XGetLanguage() {
  // Read once, so the value tested is the value returned even if a setter runs meanwhile.
  uint32_t stored = g_stored_language;
  if (stored != 0 && stored <= kLastLanguage) return stored;
  return g_region == kGameRegionJapan ? kLanguageJapanese : kLanguageEnglish;
}

void SetGameRegion(uint32_t region) { g_region = region; }

void SetStoredLanguage(uint32_t language) { g_stored_language = language; }

void RestoreConsoleSettings() {
  g_region = kGameRegionNorthAmerica;
  g_stored_language = kLanguageEnglish;
}

}  // namespace korvend::xam
