#pragma once
// Course steering: while a record's course-steering flag is set, steering
// values that keep the player on the object pool's course, blended in from
// the held steering with weights that only grow while the lookups succeed.

#include "game/player/player_records.h"
#include "generated/default/be.h"

namespace korvend::player {

// lateral, vertical and third are the caller's working values (guest
// floats); the flag clear leaves all three alone.
void ComputeCourseSteering(RecordPtr record, GuestPtr<be_f32> lateral, GuestPtr<be_f32> vertical,
                           GuestPtr<be_f32> third);

}  // namespace korvend::player
