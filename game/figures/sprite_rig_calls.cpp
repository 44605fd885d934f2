/*
 * Answers figure requests from one process-wide SpriteRigAnswers record and appends each request
 * to its call list. The setters and the release change nothing but that list.
 */
#include "game/figures/sprite_rig_calls.h"

#include "generated/default/guest_string.h"

namespace korvend::figures {
namespace {

void Record(const char* routine, uint32_t figure, int32_t value) {
  GetSpriteRigAnswers().calls.push_back({routine, figure, value});
}

}  // namespace

// Built on first use and returned by reference, so a caller can fill in answers, and read or empty
// the call list.
SpriteRigAnswers& GetSpriteRigAnswers() {
  static SpriteRigAnswers answers;
  return answers;
}

// The first match wins: with names a, b, a, asking for a gives 0. A zero address gives -1 without
// reading a string.
int32_t FindSpriteRigKind(uint32_t name) {
  const std::vector<std::string>& names = GetSpriteRigAnswers().rig_names;
  int32_t found = -1;
  if (name != 0u) {
    const std::string_view text = ReadGuestString(name);
    for (size_t i = 0; i < names.size() && found < 0; ++i) {
      if (names[i] == text) found = static_cast<int32_t>(i);
    }
  }
  Record("FindSpriteRigKind", 0, found);
  return found;
}

// The handle is not used up; repeated calls return the same one until next_figure is changed.
uint32_t AllocSpriteRig() {
  const uint32_t figure = GetSpriteRigAnswers().next_figure;
  Record("AllocSpriteRig", figure, 0);
  return figure;
}

void ReleaseSpriteRig(uint32_t figure) { Record("ReleaseSpriteRig", figure, 0); }

// The answer is the same for every rig; the index asked for is only recorded.
int32_t GetSpriteRigKindWord(int32_t rig) {
  Record("GetSpriteRigKindWord", 0, rig);
  return GetSpriteRigAnswers().sprite_slot;
}

void SetSpriteRigKind(uint32_t figure, int32_t rig) { Record("SetSpriteRigKind", figure, rig); }
void SetSpriteRigCulling(uint32_t figure, int32_t value) { Record("SetSpriteRigCulling", figure, value); }
void SetSpriteRigRequestMode(uint32_t figure, int32_t value) { Record("SetSpriteRigRequestMode", figure, value); }
void SetSpriteRigSpriteSet(uint32_t figure, int32_t value) { Record("SetSpriteRigSpriteSet", figure, value); }

}  // namespace korvend::figures
