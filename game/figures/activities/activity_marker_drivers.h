#pragma once
// The marker board's per-frame drivers. The normal one works the body's
// record list: a marker lights when the record at the lit count carries its
// own code and its predecessor lit last; the centre reacts to each newly
// lit marker and plays its final animation once every record was reached.
// The replay one follows the replay screen's list of recorded choices.

#include <cstdint>

namespace korvend::figures {

// 1 when the first record-count records in use are all done (and at least
// one is), or when more than 16 records are in play.
uint32_t AreActivityRecordsComplete(uint32_t body);
void UpdateActivityMarkers(uint32_t body);
// Without a replay record the board is left frozen; a choice list without
// a negative end within the record is read no further (logged once).
void UpdateActivityMarkersReplay(uint32_t body);
// The 32 markers, then the centre, advanced one frame.
void AdvanceActivityObjects(uint32_t body);

}  // namespace korvend::figures
