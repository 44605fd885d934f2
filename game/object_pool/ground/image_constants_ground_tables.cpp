#include "game/object_pool/ground/image_constants_ground_tables.h"

namespace korvend::object_pool {
namespace {

// Package 20's first three elements in turn, no base or overlay sprite and
// no transform slot.
BandFadeTileTable AuthoredBandFadeTiles() {
  BandFadeTileTable table{};
  for (uint32_t i = 0; i < kBandFadeTileEntryCount; ++i) {
    table[i] = {be_i32{static_cast<int32_t>(0x00140000u + i % 3u)}, be_i32{-1}, be_i32{-1}, be_i32{0}};
  }
  return table;
}

}  // namespace

ImageConstant<BandFadeTileTable> kBandFadeTileTable{"BandFadeTileTable", AuthoredBandFadeTiles()};

}  // namespace korvend::object_pool
