#include "game/text/text_map.h"

#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/text/image_constants_text_map.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvend::text {
namespace {

struct IconCode {
  uint16_t key;
  uint16_t glyph;
};

// Characters that stand for the game's own glyphs in the Shift-JIS
// user-defined area: whatever the file maps them to, these win.
constexpr IconCode kTextMapIconCodes[] = {
    {0x0084, 0xF0CF}, {0x0085, 0xF0CE}, {0x0086, 0xF0CD}, {0x0087, 0xF0CC}, {0x00A4, 0xF0A5}, {0x0100, 0xF0C0},
    {0x0101, 0xF0C1}, {0x0102, 0xF0C2}, {0x0103, 0xF0C3}, {0x0104, 0xF0C4}, {0x0105, 0xF0C5}, {0x0106, 0xF0C6},
    {0x0107, 0xF0C7}, {0x0108, 0xF0C8}, {0x0109, 0xF0C9}, {0x010A, 0xF0CA}, {0x010B, 0xF0CB}, {0x010C, 0xF0E0},
    {0x010D, 0xF0E1}, {0x010E, 0xF0E2}, {0x010F, 0xF0E3}, {0x0110, 0xF0E4},
};

uint16_t MappedGlyph(uint16_t key, uint16_t file_glyph) {
  for (const IconCode& icon : kTextMapIconCodes) {
    if (icon.key == key) return icon.glyph;
  }
  return file_glyph;
}

// Control codes map to themselves so that the layout sees them; the
// backslash and tilde keep their ASCII glyphs rather than Shift-JIS's yen and
// overline, and the full-width backslash takes the Shift-JIS one.
void WriteFixedEntries(be_u16* map) {
  for (uint16_t c = 0; c < 32; ++c) map[c] = c;
  map[0x5C] = uint16_t{0x005C};
  map[0x7E] = uint16_t{0x007E};
  map[0xFF3C] = uint16_t{0x815F};
}

// Why the map cannot serve the text tables, or null. A whole map is its
// entries and then the zero key that ends them: without that end inside the
// loaded size the file was cut short, and a map whose first key ends it
// (a blanked file among them) maps no character at all.
const char* MapFault(const be_u16* entry, uint32_t size) {
  const uint32_t entries = size / kTextMapEntrySize;
  uint32_t count = 0;
  while (count < entries && entry[2 * count + 1] != 0) ++count;
  if (count == entries) {
    if (size == 0) return "it holds no entries";
    return size % kTextMapEntrySize != 0 ? "it ends inside an entry, before the zero key that ends a map"
                                         : "it ends before the zero key that ends a map";
  }
  return count == 0 ? "its first entry ends it, so it maps no characters" : nullptr;
}

uint32_t RequestAddress(GuestPtr<TextMapRecord> record) {
  return record.address() + static_cast<uint32_t>(offsetof(TextMapRecord, request));
}

}  // namespace

void InitTextMapRecord() {
  TextMapRecord& record = *gTextMapRecord;
  data::InitLoadRequest(RequestAddress(GuestPtrTo(&record)));
  record.parsed = 0;
  std::memset(static_cast<void*>(record.text_map), 0, sizeof(record.text_map));
  crt::atexit(GuestAddressOf<&ReleaseTextMapRecord>());
}

void ReleaseTextMapRecord() { data::ReleaseLoadRequest(RequestAddress(GuestPtrTo(gTextMapRecord.get()))); }

void RequestTextMapFile() {
  TextMapRecord& record = *gTextMapRecord;
  if (record.parsed != 0) return;
  data::SubmitLoadRequest(RequestAddress(GuestPtrTo(&record)), kTextMapFileName.address(), data::kLoadDefaultHeap);
}

uint32_t PollTextMapFile(GuestPtr<TextMapRecord> record) {
  if (record->parsed == 1) return 0;
  if (data::IsLoadRequestBusy(RequestAddress(record))) return 1;
  ParseTextMapFile(record);
  record->parsed = 1;
  return 0;
}

uint32_t PollTextMapFileForward() { return PollTextMapFile(GuestPtrTo(gTextMapRecord.get())); }

void ParseTextMapFile(GuestPtr<TextMapRecord> record) {
  const uint32_t request = RequestAddress(record);
  be_u16* map = record->text_map;
  const uint32_t data = data::GetLoadRequestData(request);
  const uint32_t size = data != 0u ? data::GetLoadRequestSize(request) : 0u;
  const be_u16* entry = GuestRecord<const be_u16>(data);
  if (const char* fault = MapFault(entry, size)) {
    const std::string_view name = ReadGuestString(kTextMapFileName.address());
    VELA_LOG("data", spdlog::level::err, "character map \"{}\" of {} bytes refused: {}; the texts have no glyphs to draw",
             name, size, fault);
    // The texts cannot be drawn without it: the player is told as for a
    // start-up file that is missing.
    data::HaltLoader(fmt::format("\"{}\" cannot be used: {}", name, fault));
  } else {
    for (uint32_t i = 0; entry[2 * i + 1] != 0; ++i) {
      const uint16_t key = entry[2 * i + 1];
      map[key] = MappedGlyph(key, entry[2 * i]);
    }
  }
  WriteFixedEntries(map);
  data::CancelLoadRequest(request, 1);
}

}  // namespace korvend::text
