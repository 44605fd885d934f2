#include "tools/cue_bank_writer.h"

namespace korvend::tools {
namespace {

// The demo scene "show"'s sound event plays the gauge alert's cue.
constexpr int32_t kShowSoundCue = 0x10042;

}  // namespace

std::vector<DirectoryName> DemoSoundDataNames() { return {{"pkg20_00", kShowSoundCue}}; }

}  // namespace korvend::tools
