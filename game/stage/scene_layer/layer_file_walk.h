#pragma once
// The check and the in-place conversion of a loaded scene-layer data file.
// One walk serves both: the check follows exactly the records the conversion
// reaches, reading the bytes as stored, so whatever it accepts converts
// without reading outside the file or converting a word twice.

#include <cstdint>
#include <string>

namespace korvend::stage {

struct LayerFileCheck {
  bool ok = false;
  std::string failure;  // the check that refused and the offset, when !ok
};

// Reads only bytes[0, size): header and tables inside, every followed offset
// 4-aligned and inside with its record, counts and lengths bounded, lists
// ended inside, strings terminated inside and apart from converted words,
// trees at most 64 deep with exactly nodeCount nodes and valid matrix slots,
// every converted word reached once.
LayerFileCheck CheckSceneLayerFile(const uint8_t* bytes, uint32_t size);

// Converts a file that passed the check into guest order, its offsets into
// guest addresses (base = the guest address of bytes[0]).
void ConvertSceneLayerFile(uint32_t base);

}  // namespace korvend::stage
