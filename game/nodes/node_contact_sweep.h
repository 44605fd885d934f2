#pragma once
// The node manager's contact sweep that the player's collision probe asks:
// a sphere swept along a direction against task 7's nodes, answering the
// summed contact value and the position of the last node touched.
//
// Built only as far as the probe needs: the sweep over the nodes is not
// there yet, so it answers 0.0 (nothing touched) with `out` left alone,
// unless a test scripts an answer.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::nodes {

float SweepTask7NodeContacts(GuestPtr<be_f32> body, GuestPtr<be_f32> axis, GuestPtr<be_f32> out, float length);

// The next sweeps answer `value` and, when `out` is given, the point; the
// last sweep's length is kept for the test to read.
void ScriptNodeContactSweep(float value, float x, float y, float z);
void ClearNodeContactSweepScript();
float LastNodeContactSweepLength();

}  // namespace korvend::nodes
