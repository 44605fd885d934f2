#pragma once
// Task 'LTET': the 14 light points and the light records that follow
// light-giving objects. Objects offer their position each frame with a light
// category; an offer within reach of a point claims one of the point's
// records of that category and moves its light there. Once per frame every
// point gets the list of its lit records, best first, for the draw code.

#include "game/flow/ltet_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kLtetTaskTag = 0x5445544C;  // 'LTET'
inline constexpr int32_t kLtetTaskGroup = 10;

void CreateLtetTask();

// Task handlers (the exit handler is the pool's LtetTaskExit).
void LtetTaskInit();
void LtetTaskUpdate();

// Claims a record of `category` (0..2) at every point whose reach holds the
// position; other categories take nothing.
void OfferLtetLight(int32_t category, GuestPtr<be_f32> position);
// Places points 1..13; point 0 follows the player and other points are ignored.
void SetLtetPoint(int32_t point, GuestPtr<be_f32> position);
// Entry of item n of the point's sorted list; 255 past its end or for a
// point outside 0..13.
uint32_t GetLtetListItem(int32_t point, int32_t n);
// How brightly the entry's light reaches the point; 0 for a light that is off.
float ScoreLtetEntryForPoint(uint32_t entry, GuestPtr<be_f32> point);
// qsort order of two record addresses: ascending priority, then descending score.
int32_t CompareLtetRecords(GuestPtr<GuestPtr<LtetRecord>> a, GuestPtr<GuestPtr<LtetRecord>> b);

}  // namespace korvend::flow
