#pragma once
// A marker board's set-up: the 32 marker objects created empty, the centre
// set up over the marker model with only its three own nodes shown, and the
// body's record list expanded from a 66-byte marker pattern (the stage
// events' progress block, or the roster's entry for key 4 in mode 2), with
// its hold timer and the centre's animation pair.

#include "game/scene/scene_object_records.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kMarkerPatternSize = 66;
inline constexpr int32_t kMarkerPatternCells = 32;

// The handles of marker `k` and of the centre in the body at `body`.
scene::SceneHandlePtr MarkerHandle(uint32_t body, int32_t k);
scene::SceneHandlePtr CentreHandle(uint32_t body);

// The centre's three shown nodes (the two fixed ones and the current
// player's type and variant node) given the node flag `on`; a type or
// variant outside the table shows no variant node (logged once), and a
// name the model lacks changes nothing.
void SetCentreOwnNodesFlag(uint32_t body, uint32_t on);

// The description every board object is set up from: the defaults,
// looping, on the marker model at `layer`.
void FillBoardObjectDesc(uint32_t desc, float layer);
// The centre's loop sound released and its word cleared, when set.
void StopCentreSound(uint32_t body);

void SetupActivityMarkers(uint32_t body);
// The record list, record count, last record, header, hold timer and pair.
void ChooseActivityLayout(uint32_t body);
// The expansion of `pattern` (66 bytes) into the body's list by its key;
// the part of ChooseActivityLayout after the source was read.
void ExpandActivityPattern(uint32_t body, const uint8_t* pattern);

}  // namespace korvend::figures
