#include "game/memory/inline_heap_index.h"

#include "game/memory/heap_index_table.h"

namespace korvend::core {
namespace {

// Never destroyed: threads and exit handlers may still free memory after
// static destructors have run.
HeapIndexTable<FreeBlockIndex>& Table() {
  static auto* table = new HeapIndexTable<FreeBlockIndex>("inline heap");
  return *table;
}

}  // namespace

FreeBlockIndex* ResetInlineHeapIndex(uint32_t heap) { return Table().Reset(heap); }
FreeBlockIndex* InlineHeapIndexOf(uint32_t heap) { return Table().Of(heap); }
void DropInlineHeapIndex(uint32_t heap) { Table().Drop(heap); }

}  // namespace korvend::core
