#pragma once
// Start-up of the text drawing records.

namespace korvend::text {

// Clears both DrawState records, selects font 0 into each and leaves the
// first current. Called once at start-up, before any text is drawn.
void DrawInit();

}  // namespace korvend::text
