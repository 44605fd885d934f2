#pragma once
// Drawing one queued sprite batch command: the frame's first command uploads
// the written prefix of every stream of the current set; a run of
// neighbouring commands with one material shares one state set-up (on its
// first command) and one tear-down (on its last). The vertices are in view
// space, so each draw loads the identity first.

#include <cstdint>

namespace korvend::effects {

// command: a SpriteBatchCommand; previous and next: its list neighbours when
// they are batch commands too, else 0 (only their material words are read).
// Nothing happens without a live record or with material 0. A command whose
// range leaves what the set holds (vertices past the reserved count, indices
// outside the set's half of the index array) is not drawn, logged once a
// frame; its set-up and tear-down still run, so the run stays balanced.
void IssueSpriteBatchDraws(uint32_t command, uint32_t previous, uint32_t next);
// Forgets which frame's refused command was logged: a batch's init, whose
// frame count starts again at 0.
void ForgetLoggedRefusalFrame();

}  // namespace korvend::effects
