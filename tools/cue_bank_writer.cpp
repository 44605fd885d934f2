#include "tools/cue_bank_writer.h"

namespace korvend::tools {
namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

// The demo scene "show"'s sound event plays the gauge alert's cue.
constexpr int32_t kShowSoundCue = 0x10042;

}  // namespace

std::vector<uint8_t> BuildCueBank(uint32_t bank, std::span<const int32_t> cues) {
  std::vector<uint8_t> out = {'C', 'U', 'E', 'B'};
  PutWord(out, bank);
  PutWord(out, static_cast<uint32_t>(cues.size()));
  for (int32_t cue : cues) PutWord(out, static_cast<uint32_t>(cue));
  return out;
}

std::vector<int32_t> DemoCueBankCues(uint32_t bank) {
  if (bank != 1) return {};
  // The menus' cursor, confirm and cancel, 'GSGO''s jingle, the gauge alert
  // and the countdown's end: the cue table's demo rows.
  return {0x10089, 0x1001A, 0x1009F, 0x100B6, 0x1010F, kShowSoundCue, 0x100E4};
}

std::vector<DirectoryName> DemoSoundDataNames() { return {{"pkg20_00", kShowSoundCue}}; }

}  // namespace korvend::tools
