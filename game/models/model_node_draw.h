#pragma once
// The part draw routines, called as draw(part, draw value) by the draw pass
// with the part's matrix on top of the matrix stack. Each draws the sprite
// of the part's node (or one frame of its sprite list) with the entry's
// special byte; those with shader parameters or a non-neutral draw value
// take a shader-parameter record for that draw.

#include <cstdint>

namespace korvend::models {

inline constexpr int32_t kSpriteListCapacity = 64;

// The plain routine, installed by the tree build: a faded part (its value
// times its draw factor) or a value off the neutral one takes a record; a
// neutral value draws without. No record left: nothing drawn.
void DrawModelNodeSprite(uint32_t part, float v);
// A part whose frame track sets its sprite parameter: drawn as the plain
// routine (the frame reaches the sprite through the parameter word).
void DrawModelNodeSpriteFrame(uint32_t part, float v);
// With shader-parameter tracks: a record with the part's first eight
// parameters in the order q0 q4 q1 q5 q2 q6 q3 q7.
void DrawModelNodeSpriteParams(uint32_t part, float v);
// A sprite list (the node's frame count of "<name>NN" sprites) drawn at the
// part's list factor, without a record. Nothing for a count of 0, a node
// with a child, a name that is not found, or more than kSpriteListCapacity
// names (logged once).
void DrawModelNodeSpriteList(uint32_t part, float v);
// The sprite list with the parameters' record; the record stays taken when
// the list draws nothing.
void DrawModelNodeSpriteRandom(uint32_t part, float v);
// The node's sprite as a kind-1 sprite; the value is not used.
void DrawPartSprite(uint32_t part, float v);

}  // namespace korvend::models
