#pragma once
// The names of the demo's sound data file: a name directory mapping the
// names scene code looks up to the cue ids bank 1's definitions answer (the
// banks themselves are tools/demo_sound_banks.h's).

#include "tools/name_directory_writer.h"

#include <vector>

namespace korvend::tools {

std::vector<DirectoryName> DemoSoundDataNames();

}  // namespace korvend::tools
