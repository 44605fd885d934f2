#include "game/memory/descriptor_heap_index.h"

#include "game/memory/heap_index_table.h"

namespace korvend::core {
namespace {

// Never destroyed: threads and exit handlers may still free memory after
// static destructors have run.
HeapIndexTable<DescriptorHeapIndex>& Table() {
  static auto* table = new HeapIndexTable<DescriptorHeapIndex>("descriptor heap");
  return *table;
}

}  // namespace

DescriptorHeapIndex* ResetDescriptorHeapIndex(uint32_t heap) { return Table().Reset(heap); }
DescriptorHeapIndex* DescriptorHeapIndexOf(uint32_t heap) { return Table().Of(heap); }
void DropDescriptorHeapIndex(uint32_t heap) { Table().Drop(heap); }

}  // namespace korvend::core
