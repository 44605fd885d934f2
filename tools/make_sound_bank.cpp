// make_sound_bank <folder>
// Writes the demo's sound data files <folder>/scene/snd0.scb (the sounds
// only tests start) and snd1.scb (the cues game code plays), the streamed
// ambience <folder>/sound/bank0/amb.str bank 0 names, and the sound data
// names <folder>/sound/cues.dir, which the boot loads.

#include "tools/cue_bank_writer.h"
#include "tools/demo_output.h"
#include "tools/demo_sound_banks.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput banks("make_sound_bank", argc, argv, "scene");
  if (banks.status() != 0) return banks.status();
  for (uint32_t bank : {0u, 1u}) {
    if (!banks.Write("snd" + std::to_string(bank) + ".scb", WriteSoundBank(DemoSoundBank(bank)))) return 1;
  }
  const DemoOutput streams("make_sound_bank", argc, argv, "sound/bank0");
  if (streams.status() != 0) return streams.status();
  if (!streams.Write("amb.str", DemoAmbienceStream())) return 1;
  const DemoOutput data("make_sound_bank", argc, argv, "sound");
  if (data.status() != 0) return data.status();
  const BuiltDirectory names = BuildNameDirectory(DemoSoundDataNames());
  if (!names.error.empty()) return data.Fail("the sound data names: " + names.error);
  return data.Write("cues.dir", names.bytes) ? 0 : 1;
}
