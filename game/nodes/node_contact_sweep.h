#pragma once
// The node manager's contact sweep that the player's collision probe asks
// once a frame: the player's shape tested against every node in use with
// the test that suits the node (a capsule to a kind 22/23 node's pair, a
// spheroid along a variant player-relative node's axis, else a sphere
// refined by the node model's collision slots). Every node touched is
// marked (flag 0x200, cleared by its next step) and the contact values of
// the touches are summed.

#include "game/math/overlap_tests.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// body: centre and radius; axis: the unit long axis; length: the half-length
// along it (also the node spheroid's). Answers the summed contact value;
// out (when given) takes the position of the last node touched. Without
// task 7 the base value, out and the transform slots untouched; otherwise
// the sweep runs over the collision slots of mask 2 and leaves mask 1 on.
float SweepTask7NodeContacts(GuestPtr<be_f32> body, GuestPtr<be_f32> axis, GuestPtr<be_f32> out, float length);

// 1 when the spheroids (centre and radius, unit axis, half-length along it)
// overlap; coinciding centres never do.
int32_t TestSpheroidOverlap(GuestPtr<be_f32> centre_a, GuestPtr<be_f32> axis_a, float half_a,
                            GuestPtr<be_f32> centre_b, GuestPtr<be_f32> axis_b, float half_b);

}  // namespace korvend::nodes
