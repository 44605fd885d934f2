#pragma once
// Task 14's draw pass: every entry's part tree walked from its root under
// the matrix stack, each part loaded from its world matrix, turned to the
// view where its flags ask, faded by how it faces the view and drawn
// through its draw routine; the class draw handler after the parts. The
// pass leaves the sprite parameters and the stack as it found them.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::models {

// The draw handler: restarts the shader-record count, then draws every
// entry that is not hidden and runs every entry's class draw handler.
void ModelRegistryDraw(uint32_t work);
// Draws the part, its subtree and the siblings that follow it; a fading
// part's faded alpha passes on to those siblings.
void DrawModelPart(uint32_t part, uint32_t inherit_face_view, float alpha);

// The top (the part's world matrix `matrix`) turned to face the view with
// its position and axis lengths kept.
void FacePartToView(GuestPtr<be_f32> matrix);
// The top turned about its own Z axis so that its Y axis points at the
// view within its XY plane; the scene layer's view while a layer mode runs.
void RollPartToView(GuestPtr<be_f32> matrix);
// The angle between two vectors; ClearFloat when a length is (nearly) 0.
float AngleBetweenVectorsClamped(GuestPtr<be_f32> a, GuestPtr<be_f32> b);

}  // namespace korvend::models
