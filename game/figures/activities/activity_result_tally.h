#pragma once
// The result boards' two columns, filled from the score board and the stage
// event task when a result board starts. Column words: score total, score
// in tens, stat A, B, C, the stage time in frames, the reference (stat D)
// and the ratio of stat A to the reference in percent.

#include <cstdint>

namespace korvend::figures {

enum ResultColumnWord : int32_t {
  kColumnTotal,
  kColumnScore,
  kColumnStatA,
  kColumnStatB,
  kColumnStatC,
  kColumnTime,
  kColumnReference,
  kColumnRatio,
};

// Mode 2 fills both columns against the larger reference; modes 0 and 1
// the player's column, the other only its reference (the player's).
void TallyActivityResults(uint32_t body);

}  // namespace korvend::figures
