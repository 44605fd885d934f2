#pragma once
// The stream system's read scheduling, called once per engine update pass:
// picks the chain that may read next when a stream system is registered.

namespace korvend::soundengine {

void ScheduleStreamSystem();

}  // namespace korvend::soundengine
