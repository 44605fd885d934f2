#pragma once
// The stream system's read scheduling, called once per engine update pass.
// No stream system is registered yet, so it has nothing to schedule.

namespace korvend::soundengine {

void ScheduleStreamSystem();

}  // namespace korvend::soundengine
