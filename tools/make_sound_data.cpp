// make_sound_data <folder>
// Writes the sound player's cue banks <folder>/scene/snd0.scb and snd1.scb
// and its sound data file <folder>/sound/cues.dir, which the boot loads.

#include "tools/cue_bank_writer.h"
#include "tools/demo_output.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput banks("make_sound_data", argc, argv, "scene");
  if (banks.status() != 0) return banks.status();
  for (uint32_t bank : {0u, 1u}) {
    const std::vector<int32_t> cues = DemoCueBankCues(bank);
    if (!banks.Write("snd" + std::to_string(bank) + ".scb", BuildCueBank(bank, cues))) return 1;
  }
  const DemoOutput data("make_sound_data", argc, argv, "sound");
  if (data.status() != 0) return data.status();
  const BuiltDirectory names = BuildNameDirectory(DemoSoundDataNames());
  if (!names.error.empty()) return data.Fail("the sound data file: " + names.error);
  return data.Write("cues.dir", names.bytes) ? 0 : 1;
}
