#pragma once
// The animated figures (sprite rigs) as the scene layer asks for them.
//
// Built only as far as the scene layer needs: the figure module does not
// exist yet, so no rig is known and no figure is handed out unless a test
// says so; every call is recorded.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::figures {

// The rig index named `name` (a guest string), -1 when none.
int32_t FindSpriteRigKind(uint32_t name);
// A free figure handle, 0 when none.
uint32_t AllocSpriteRig();
void ReleaseSpriteRig(uint32_t figure);
// The sprite package slot of rig `rig`.
int32_t GetSpriteRigKindWord(int32_t rig);
void SetSpriteRigKind(uint32_t figure, int32_t rig);
void SetSpriteRigCulling(uint32_t figure, int32_t value);
void SetSpriteRigRequestMode(uint32_t figure, int32_t value);
void SetSpriteRigSpriteSet(uint32_t figure, int32_t value);

struct SpriteRigCall {
  std::string name;  // the routine
  uint32_t figure = 0;
  int32_t value = 0;
};

struct SpriteRigAnswers {
  std::vector<std::string> rig_names;  // rig i answers name i
  uint32_t next_figure = 0;            // handed out by AllocSpriteRig
  int32_t sprite_slot = -1;            // answered by GetSpriteRigKindWord
  std::vector<SpriteRigCall> calls;
};
SpriteRigAnswers& GetSpriteRigAnswers();

}  // namespace korvend::figures
