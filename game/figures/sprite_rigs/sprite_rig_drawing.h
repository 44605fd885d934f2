#pragma once
// The drawing of one posed sprite figure (called inside a matrix push/pop):
// the kind's body groups and chosen variants, each a sprite drawn with a
// palette of up to four bone matrices (the placed node matrix times the
// bone's inverse bind matrix), then the ground sprite under the figure
// (sprite set 1) and its attachments.

#include <cstdint>

namespace korvend::figures {

// The ground sprite: package 33's element 0.
inline constexpr uint32_t kRigGroundSprite = 0x210000;
// The light set the body parts draw with.
inline constexpr uint32_t kRigFigureLightSet = 5;

// Nothing for a figure not in use, not shown, still waiting (CullOffScreen
// without OnScreen) or not yet posed.
void DrawSpriteRigFigure(uint32_t figure);
// The body groups (unless masked) and the variants of the figure's two
// selectors. A record naming more than four bones or a bone past the
// skeleton is not drawn (logged once per record).
void DrawRigFigureGroups(uint32_t figure);
// Calls the draw routine of attachment record index (0..23) when the record
// is in use and drawn.
void DrawRigAttachment(int32_t index);

}  // namespace korvend::figures
