#pragma once
// The library's server pass: under the library lock, skipped while one runs.
// Its progress word takes, in turn: 1 open the pending files, 3 start the
// transfers up to each request's limit, 4 take the finished sectors, 5
// bring the sector readers up to date, 6 apply the halts and 7 the aborts
// asked since the last pass, 9 close the files of finished requests, then 0.

#include <cstdint>

namespace korvend::streamplayer {

void RunStreamServerPass();
int32_t StreamServerPassProgress();

}  // namespace korvend::streamplayer
