/*
 * Keeps the last row and choice beside a running count; clearing restores -1, -1 and 0.
 */
#include "game/services/event_commit_notice.h"

namespace korvend::services {
namespace {
EventCommitNotice gNotice;
}  // namespace

void NotifyEventCommitted(int32_t row, int32_t choice) {
  gNotice.row = row;
  gNotice.choice = choice;
  ++gNotice.count;
}

const EventCommitNotice& GetEventCommitNotice() { return gNotice; }
void ClearEventCommitNotice() { gNotice = {}; }

}  // namespace korvend::services
