#pragma once
// Writes the sound engine's curve-set tables: one row per curve {id byte,
// x at full scale, x at zero, y at full scale, y at zero, the nested point
// table as a data block}, and the point tables of two unsigned 16-bit
// columns {u, w}, both as column tables.

#include <cstdint>
#include <vector>

namespace korvend::tools {

struct CurveSample {
  uint16_t u;  // x: 0 is x at zero, 65535 x at full scale
  uint16_t w;  // y likewise
};

struct CurveRow {
  uint8_t id = 0;
  float xFull = 1.0f;
  float xZero = 0.0f;
  float yFull = 1.0f;
  float yZero = 0.0f;
  std::vector<uint8_t> pointTable;  // the nested block's bytes
};

std::vector<uint8_t> WriteCurvePointTable(const std::vector<CurveSample>& samples);
std::vector<uint8_t> WriteCurveSetTable(const std::vector<CurveRow>& rows);

}  // namespace korvend::tools
