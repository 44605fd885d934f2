// A sound data file as the game's banks deliver it: whatever its bytes, a
// table set either refuses the copy and keeps nothing, or parses it and
// answers every query over every row (definitions, templates and their
// trees, waves, objects) with texts inside its copy of the image; releasing
// the set gives back every byte it took. Every template row is also built
// into a sound node tree and disposed of, or refused with nothing kept.

#include "fuzz_sound_engine.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_queries.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/sound_nodes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0xC0000;
constexpr uint32_t kScratch = 0x2000;
// Rows visited per table: the first ones, the last and one past.
constexpr uint32_t kRowsVisited = 64;
constexpr uint32_t kNameSlots = 8;

uint32_t Heap() { return fuzz::SharedEngineHeap(fuzz::OutputBuffer(kHeapBytes + kScratch), kHeapBytes); }

uint32_t Scratch() { return fuzz::OutputBuffer(kScratch); }
int32_t HeapUsed() { return fuzz::EngineHeapUsed(Heap()); }

template <typename Visit>
void ForRows(uint32_t count, Visit visit) {
  for (uint32_t i = 0; i < std::min(count, kRowsVisited); ++i) visit(i);
  if (count > kRowsVisited) visit(count - 1);
  visit(count);
}

uint32_t RowsOf(uint32_t holder) { return holder != 0u ? uint32_t{GuestRecord<TableHolder>(holder)->row_count} : 0u; }

// A text answered by a query lies in the set's copy of the image.
void CheckText(const SoundTableSet& s, uint32_t text) {
  if (text == 0u) return;
  fuzz::CheckInside(text, std::strlen(GuestRecord<const char>(text)) + 1, s.image, s.image_length);
}

void QueryDefinitions(uint32_t set, uint32_t result) {
  const SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  const uint32_t names = Scratch() + 0x100;
  ForRows(RowsOf(s.definition_table), [&](uint32_t row) {
    const uint32_t name = GetDefinitionNameAt(set, row, result);
    CheckText(s, name);
    const uint32_t key = GetDefinitionAltKeyAt(set, row, result);
    CheckText(s, GetDefinitionTemplateName(set, name, result));
    GetDefinitionAltKey(set, name, result);
    CheckText(s, GetDefinitionExtraText(set, name, result));
    GetDefinitionFlag(set, name, result);
    CheckText(s, GetDefinitionNameByAltKey(set, key, result));
    CheckText(s, GetDefinitionExtraTextByAltKey(set, key, result));
    GetDefinitionFlagByAltKey(set, key, result);
    FindTemplateRowOfDefinition(set, name, result);
    CountDefinitionLeaves(set, name, result);
    if (CollectDefinitionVariableNames(set, row, names, kNameSlots, result) > kNameSlots) std::abort();
  });
}

void QueryTemplates(uint32_t set, uint32_t result) {
  const SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  const uint32_t out = Scratch() + 0x40;
  const uint32_t names = Scratch() + 0x100;
  ForRows(RowsOf(s.template_table), [&](uint32_t row) {
    GetTemplateKind(set, row, result);
    const uint16_t children = GetTemplateChildCount(set, row, result);
    for (uint32_t i = 0; i <= std::min<uint32_t>(children, 8u); ++i) {
      const uint32_t child = GetTemplateChildName(set, row, i, result);
      CheckText(s, child);
      FindTemplateRow(set, child, result);
    }
    GetTemplateValueA(set, row, result);
    GetTemplateValueB(set, row, result);
    ResolveTemplateWave(set, row, out, result);
    CountTemplateLeaves(set, row, result);
  });
  // The variable names of every template, by its name.
  const uint32_t record = Scratch() + 0x800;
  if (s.template_table == 0u) return;  // rows are read from the holder itself
  ForRows(RowsOf(s.template_table), [&](uint32_t row) {
    ResetParameterRecord(record);
    if (ReadTemplateRow(s.template_table, row, record) == 0u) return;
    const uint32_t name = GuestRecord<TemplateRecord>(record)->name;
    if (CollectTemplateVariableNames(set, name, names, kNameSlots, 0, result) > kNameSlots) std::abort();
  });
}

void QueryObjects(uint32_t set, uint32_t result) {
  const SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  ForRows(s.object_count, [&](uint32_t i) {
    CheckText(s, GetObjectName(set, i, result));
    CheckText(s, GetObjectSecondName(set, i, result));
    QueryObject(set, i, 0, result);
  });
}

// Builds the node of every template row over the set's tables and disposes
// of it.
void BuildTemplateTrees(uint32_t set) {
  const SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  const uint32_t record = Scratch() + 0x800;
  const uint32_t descriptor = Scratch() + 0x1200;
  if (s.template_table == 0u) return;
  ForRows(RowsOf(s.template_table), [&](uint32_t row) {
    std::memset(GuestRecord<uint8_t>(record), 0, sizeof(TemplateRecord));
    if (ReadTemplateRow(s.template_table, row, record) == 0u) return;
    NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
    d.allocator = Heap();
    d.tableHolder = set;
    d.row = record;
    d.parent = 0u;
    const uint32_t node = CreateSoundNode(descriptor);
    if (node != 0u) CallVirtual<void>(node, kNodeSlotDispose);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  const uint32_t heap = Heap();
  const int32_t used = HeapUsed();
  const uint32_t image = fuzz::PlaceInput(data, size);
  const uint32_t set = Scratch() + 0x1000;
  const uint32_t result = Scratch();
  SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  s = SoundTableSet{};
  s.table_class = kSoundTableSetInterface.address();
  s.allocator = heap;
  LoadFromMemoryCopy(set, image, static_cast<uint32_t>(size), result);
  if (s.owned_buffer != 0u) {
    QueryDefinitions(set, result);
    QueryTemplates(set, result);
    QueryObjects(set, result);
    BuildTemplateTrees(set);
    UnloadOwned(set, result);
  } else if (s.directory != 0u || s.objects != 0u) {
    std::abort();  // a refused copy keeps no tables
  }
  if (HeapUsed() != used) std::abort();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(image), data, size) != 0) std::abort();
  return 0;
}
