// A character map file as its load request delivers it: whatever its bytes,
// the parse reads no further than the loaded size (the input ends at the
// edge of committed memory), writes only the map, and leaves the map the
// file's entries up to the zero key that ends them with the fixed ones on
// top, or only the fixed ones for a map that is cut short or maps nothing.

#include "fuzz_guest_memory.h"
#include "game/data/load_request.h"
#include "game/text/text_map.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;

namespace {

// The title image and a guest thread, once. The fuzz input is no block of
// the C run-time's, whose free refuses it and would log every run; a map cut
// short or without characters is refused with an error every time.
uint32_t RecordAddress() {
  static const uint32_t record = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    for (const char* category : {"crt", "data"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    return fuzz::OutputBuffer(sizeof(text::TextMapRecord));
  }();
  return record;
}

// The map the file's entries make, and which keys they name (a file may map
// a key to glyph 0, which an icon key still turns into its fixed glyph).
struct ExpectedMap {
  std::vector<uint16_t> glyphs = std::vector<uint16_t>(text::kTextMapLength, 0);
  std::vector<bool> named = std::vector<bool>(text::kTextMapLength, false);
};

// A map is taken only when its zero key ends it inside the loaded size after
// at least one entry; any other is refused whole.
bool IsWhole(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 4 <= size; at += 4) {
    if ((data[at + 2] | data[at + 3]) == 0) return at != 0;
  }
  return false;
}

ExpectedMap Expected(const uint8_t* data, size_t size) {
  ExpectedMap map;
  for (size_t at = 0; IsWhole(data, size) && at + 4 <= size; at += 4) {
    const uint16_t key = static_cast<uint16_t>(data[at + 2] << 8 | data[at + 3]);
    if (key == 0) break;
    map.glyphs[key] = static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
    map.named[key] = true;
  }
  for (uint16_t c = 0; c < 32; ++c) map.glyphs[c] = c;
  map.glyphs[0x5C] = 0x5C;
  map.glyphs[0x7E] = 0x7E;
  map.glyphs[0xFF3C] = 0x815F;
  return map;
}

// Keys of the game's own glyphs take fixed codes; the table holds them.
bool IsIconKey(uint32_t key) { return (key >= 0x84 && key <= 0x87) || key == 0xA4 || (key >= 0x100 && key <= 0x110); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  const uint32_t address = RecordAddress();
  const uint32_t input = fuzz::PlaceInput(data, size);
  std::memset(GuestRecord<uint8_t>(address), 0, sizeof(text::TextMapRecord));
  data::LoadRequest& request = *GuestRecord<data::LoadRequest>(address);
  request.state = data::kLoadComplete;
  request.heap = data::kLoadCrtHeap;
  request.data = size != 0 ? input : 0u;
  request.size = static_cast<uint32_t>(size);

  const GuestPtr<text::TextMapRecord> record(address);
  if (text::PollTextMapFile(record) != 0 || record->parsed != 1) std::abort();
  if (request.state != data::kLoadIdle || request.data != 0u) std::abort();
  const ExpectedMap expected = Expected(data, size);
  for (uint32_t key = 0; key < text::kTextMapLength; ++key) {
    const uint16_t glyph = record->text_map[key];
    if (IsIconKey(key)) {
      if (expected.named[key] && (glyph & 0xFF00) != 0xF000) std::abort();
      if (!expected.named[key] && glyph != 0) std::abort();
    } else if (glyph != expected.glyphs[key]) {
      std::abort();
    }
  }
  return 0;
}
