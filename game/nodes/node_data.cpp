/*
 * Brings the node data file into memory and turns it into records that can be read directly.
 * AcquireNodeData submits the load; on completion the callback checks the buffer, stores its
 * address and calls ParseNodeDataFile, then sets the ready byte that IsNodeDataLoaded reports. The
 * conversion goes from the stage table to scripts, descriptors and events, and words are reversed
 * before any offset among them is relocated.
 */
#include "game/nodes/node_data.h"

#include "game/memory/memory_api.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_data_check.h"
#include "game/nodes/node_data_records.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

namespace korvend::nodes {
namespace {

// A pair of the parser's temporary list: whether the script at that stage's
// offset was converted, and the offset before relocation.
struct ScriptPair {
  be_u32 done;
  be_u32 script;
};

void ReverseWord(be_u32& word) { word = ByteSwap(word.get()); }
void ReverseHalf(be_i16& half) { half = static_cast<int16_t>(ByteSwap(static_cast<uint16_t>(half.get()))); }
// Offset 0 means nothing is there and stays 0; otherwise offset 0x40 with the image at 0x1000
// becomes 0x1040. The word must already be reversed.
void Relocate(be_u32& word, uint32_t base) {
  if (word != 0u) word = word + base;
}

template <typename T>
T& At(uint32_t address) {
  return *GuestRecord<T>(address);
}

void ConvertEvents(uint32_t events) {
  for (uint32_t e = events;; e += sizeof(NodeEvent)) {
    be_u32* words = GuestRecord<be_u32>(e);
    if (words[0] == kNodeDataEnd) return;
    for (int w = 0; w < 3; ++w) ReverseWord(words[w]);
  }
}

void ConvertDescriptors(uint32_t descriptors, uint32_t base) {
  for (uint32_t d = descriptors; At<be_u32>(d) != kNodeDataEnd; d += sizeof(NodeDescriptor)) ConvertNodeDescriptor(d);
  // The first pass leaves the end word as it was stored, so this second pass stops at the same
  // place.
  for (uint32_t d = descriptors; At<be_u32>(d) != kNodeDataEnd; d += sizeof(NodeDescriptor)) {
    NodeDescriptor& descriptor = At<NodeDescriptor>(d);
    Relocate(descriptor.events, base);
    if (descriptor.events != 0u) ConvertEvents(descriptor.events);
  }
}

void ConvertScript(uint32_t script, uint32_t base) {
  for (uint32_t r = script; At<be_u32>(r) != kNodeDataEnd; r += sizeof(StageScriptRecord)) {
    be_u32* words = GuestRecord<be_u32>(r);
    for (int w = 0; w < 3; ++w) ReverseWord(words[w]);
  }
  for (uint32_t r = script; At<be_u32>(r) != kNodeDataEnd; r += sizeof(StageScriptRecord)) {
    StageScriptRecord& record = At<StageScriptRecord>(r);
    Relocate(record.descriptors, base);
    if (record.descriptors != 0u) ConvertDescriptors(record.descriptors, base);
  }
}

}  // namespace

GuestGlobal<data::LoadRequest> NodeLoadRequest{"NodeLoadRequest", PinnedAt{0x842850CC}};
GuestGlobal<uint8_t> gNodeDataReady{"NodeDataReady"};
GuestGlobal<be_u32> gNodeData{"NodeData"};

void AcquireNodeData() {
  *gNodeDataReady = 0;
  const uint32_t request = NodeLoadRequest.address();
  const bool started = data::SubmitLoadRequest(request, NodeDataFileName.address(), kNodeDataHeap);
  *gNodeData = 0u;
  if (!started) {
    // Nothing would ever set the loaded byte: the boot goes on without nodes.
    VELA_LOG("nodes", spdlog::level::err, "node data file \"{}\": its load could not start; no stage has a script",
             ReadGuestString(NodeDataFileName.address()));
    *gNodeDataReady = 1;
    return;
  }
  // The callback writes the ready byte itself and does not use the context passed here.
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&OnTask7NodeDataLoaded>(),
                               gNodeDataReady.address());
}

uint32_t OnTask7NodeDataLoaded(uint32_t data, uint32_t /*context*/) {
  const uint32_t size = data::GetLoadRequestSize(NodeLoadRequest.address());
  // The check gets the bytes as loaded, so it must run before anything in the buffer is reversed
  // or relocated.
  const NodeDataCheckResult check = CheckNodeDataFile(data, size);
  if (check.Passed()) {
    *gNodeData = data;
    // ParseNodeDataFile takes its base from gNodeData, so that word must be set first. Until the
    // ready byte is written the image may be half converted.
    ParseNodeDataFile();
  } else {
    VELA_LOG("nodes", spdlog::level::err, "node data file refused ({}, stage {}, offset {}): {}; no stage has a script",
             NodeDataCheckName(check.check), check.stage, check.offset, check.detail);
    *gNodeData = 0u;
  }
  *gNodeDataReady = 1;
  return 0;
}

uint8_t IsNodeDataLoaded() { return *gNodeDataReady; }

void ParseNodeDataFile() {
  const uint32_t base = *gNodeData;
  NodeDataHeader& header = At<NodeDataHeader>(base);
  ReverseWord(header.word_0);
  ReverseWord(header.word_4);
  ReverseWord(header.stage_table);
  Relocate(header.stage_table, base);
  const uint32_t table = header.stage_table;
  uint32_t count = 0;
  for (uint32_t e = table; At<be_u32>(e) != kNodeDataEnd; e += sizeof(StageScriptEntry), ++count) {
    StageScriptEntry& entry = At<StageScriptEntry>(e);
    ReverseWord(entry.word_0);
    ReverseWord(entry.script);
  }
  if (count == 0) return;
  const uint32_t pairs = core::OperatorNew(count * sizeof(ScriptPair));
  ScriptPair* pair = GuestRecord<ScriptPair>(pairs);
  StageScriptEntry* entries = GuestRecord<StageScriptEntry>(table);
  // The pairs keep the file offsets, because the entries are relocated one at a time below and
  // could then no longer be compared with each other.
  for (uint32_t i = 0; i < count; ++i) pair[i] = {0u, entries[i].script};
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t script = pair[i].script;
    Relocate(entries[i].script, base);
    // With stages 0 and 2 both at offset 0x40, stage 0 marks both pairs and converts the script;
    // stage 2 only has its entry relocated. A second conversion would swap the words back and add
    // the base again.
    if (script == 0u || pair[i].done != 0u) continue;
    for (uint32_t j = 0; j < count; ++j) {
      if (pair[j].script == script) pair[j].done = 1;
    }
    ConvertScript(entries[i].script, base);
  }
  core::OperatorDelete(pairs);
}

void ConvertNodeDescriptor(uint32_t descriptor) {
  NodeDescriptor& d = At<NodeDescriptor>(descriptor);
  be_u32* words = GuestRecord<be_u32>(descriptor);
  // These nine words cover bytes 0 to 35. The event offset is only reversed in this function, so
  // ConvertDescriptors must relocate it before following it.
  for (int w = 0; w < 9; ++w) ReverseWord(words[w]);
  ReverseHalf(d.start_delay);
  ReverseHalf(d.countdown);
  ReverseWord(d.events);
}

void ConstructNodeLoadRequestRow() {
  data::InitLoadRequest(NodeLoadRequest.address());
  // Registered after the request is initialised, so the stub has a constructed request to release
  // at exit.
  crt::atexit(kNodeLoadRequestExitStub);
}

void ReleaseNodeLoadRequestStub() { data::ReleaseLoadRequest(NodeLoadRequest.address()); }

}  // namespace korvend::nodes
