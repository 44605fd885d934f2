#pragma once
// The platform notice that a new event of the stage sequence began. No
// platform service takes it; the last row and choice are kept for tests.

#include <cstdint>

namespace korvend::services {

void NotifyEventCommitted(int32_t row, int32_t choice);

struct EventCommitNotice {
  int32_t row = -1;
  int32_t choice = -1;
  uint32_t count = 0;
};
const EventCommitNotice& GetEventCommitNotice();
void ClearEventCommitNotice();

}  // namespace korvend::services
