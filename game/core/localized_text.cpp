#include "game/core/localized_text.h"

#include "game/memory/heap_set.h"
#include "game/core/image_constants_text.h"
#include "game/memory/memory_api.h"
#include "game/core/system_state.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <cstring>

namespace korvend::core {

GuestGlobal<be_u32> gTextTable{"TextTable", PinnedAt{0x825B59D8}};
GuestGlobal<data::LoadRequest> gTextLoadRequest{"TextLoadRequest", PinnedAt{0x825B59E0}};

namespace {

// The loaded file is long-lived: it goes to the high end of the game heap
// until the table's own copy is made.
constexpr uint32_t kTextFileLoadHeap = kGameHeapSlot + 1;

// Set once a load ended without a table (and said why), so the boot's poll in
// every later frame does not say it again; a new load clears it.
bool g_text_load_ended = false;

bool EndWithoutTable() {
  g_text_load_ended = true;
  return false;
}

std::string TextFileName() {
  std::string name(ReadGuestString(kTextFileStem.address()));
  name += ReadGuestString(GetLanguageSuffix());
  name += ReadGuestString(kTextFileExtension.address());
  return name;
}

// Offset of the last zero byte of the file; the caller knows there is one.
uint32_t LastZeroByte(const uint8_t* bytes, uint32_t size) {
  uint32_t at = size - 1;
  while (bytes[at] != 0) --at;
  return at;
}

}  // namespace

uint32_t GetLanguageSuffix() {
  uint32_t language = GetLanguageClass();
  // Only classes 0 and 1 exist; anything else must not index past the table.
  return (*kLanguageSuffixes)[language < kLanguageSuffixCount ? language : 1];
}

void StartTextTableLoad() {
  if (*gTextTable != 0u) return;
  g_text_load_ended = false;
  std::string name = TextFileName();
  uint32_t capacity = static_cast<uint32_t>(name.size()) + 1;
  GuestStackScratch path(capacity);
  WriteGuestString(path.address(), name, capacity);
  data::SubmitLoadRequest(gTextLoadRequest.address(), path.address(), kTextFileLoadHeap);
}

bool FinishTextTableLoad() {
  if (*gTextTable != 0u || g_text_load_ended) return false;
  uint32_t request = gTextLoadRequest.address();
  if (data::IsLoadRequestBusy(request)) return true;
  uint32_t loaded = data::GetLoadRequestData(request);
  if (loaded == 0) {
    VELA_LOG("core", spdlog::level::err, "the localised text file {} was not loaded: every text stays empty",
             TextFileName());
    return EndWithoutTable();
  }
  uint32_t size = data::GetLoadRequestSize(request);
  uint32_t table = AllocFromHeap(kGameHeapSlot, size, kTextTableOwnerTag.address(), 0);
  if (table != 0) std::memcpy(GuestRecord<uint8_t>(table), GuestRecord<uint8_t>(loaded), size);
  data::CancelLoadRequest(request, 1);
  if (table == 0) {
    VELA_LOG("core", spdlog::level::err, "no room in heap {} for the {} byte localised text file", kGameHeapSlot, size);
    return EndWithoutTable();
  }
  std::string refused = RelocateTextFile(table, size);
  if (!refused.empty()) {
    FreeToHeap(kGameHeapSlot, table);
    VELA_LOG("core", spdlog::level::err, "the localised text file {} is refused: {}", TextFileName(), refused);
    return EndWithoutTable();
  }
  *gTextTable = table;
  return false;
}

std::string RelocateTextFile(uint32_t file, uint32_t size) {
  be_u32* words = GuestRecord<be_u32>(file);
  uint32_t word_count = size / 4;
  if (word_count == 0) return fmt::format("{} bytes hold no offset", size);
  // Word 0 is an entry whatever it holds; the list ends at the next zero word.
  uint32_t entries = 1;
  while (entries < word_count && words[entries] != 0u) ++entries;
  if (entries == word_count) return fmt::format("the offset list runs to the end of the {} bytes", size);
  if (entries < kTextEntryCount) return fmt::format("{} entries where {} are needed", entries, kTextEntryCount);

  // A string ends inside the file when a zero byte follows its start; the
  // list's end word guarantees one.
  uint32_t last_zero = LastZeroByte(GuestRecord<uint8_t>(file), size);
  for (uint32_t i = 0; i < entries; ++i) {
    if (words[i] > last_zero) {
      return fmt::format("entry {} at offset {} has no string ending inside the {} bytes", i, uint32_t{words[i]}, size);
    }
  }
  for (uint32_t i = 0; i < entries; ++i) words[i] = file + words[i];
  return {};
}

uint32_t GetLocalizedText(int32_t id) {
  uint32_t table = *gTextTable;
  // A negative id would read before the table.
  if (table == 0 || id < 0 || id >= static_cast<int32_t>(kTextEntryCount)) return 0;
  uint32_t entry = static_cast<uint32_t>(id);
  if (GetLayoutFlag() == 0 && entry < kLayoutVariantCount) entry += kLayoutVariantCount;
  return GuestRecord<be_u32>(table)[entry];
}

}  // namespace korvend::core
