#pragma once
// The drawing of one posed sprite figure (called inside a matrix push/pop).
//
// Built only as far as the task's draw needs: a figure not in use, not
// shown, still waiting (bit 2 without bit 1) or not yet posed draws
// nothing; the drawing of a posed figure's parts, ground sprite and
// attachments does not exist yet (logged once).

#include <cstdint>

namespace korvend::figures {

void DrawSpriteRigFigure(uint32_t figure);

}  // namespace korvend::figures
