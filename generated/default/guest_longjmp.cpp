/*
 * Maps a guest jump buffer address to a host buffer in a per-thread table. Constructing a
 * GuestSetjmpSite creates the entry and copies the registers, GuestLongjmp stores its value in
 * that entry and jumps, and Resume picks both up again.
 */
#include "generated/default/guest_longjmp.h"

#include "platform/runtime/fatal.h"

#include <memory>
#include <unordered_map>

namespace korvend {
namespace {

constexpr size_t kHostJmpBufSize = 256;

struct HostJmpBuf {
  alignas(16) unsigned char bytes[kHostJmpBufSize];
  int value;  // what the last longjmp to this buffer passed
};
static_assert(sizeof(std::jmp_buf) <= kHostJmpBufSize);

using GuestJmpBufTable = std::unordered_map<uint32_t, std::unique_ptr<HostJmpBuf>>;

// Destroyed with the thread, which is the table's only clean-up point.
thread_local std::unique_ptr<GuestJmpBufTable> t_table;

GuestJmpBufTable& ThreadTable() {
  if (!t_table) {
    t_table = std::make_unique<GuestJmpBufTable>(1);
    t_table->max_load_factor(1.0f);
  }
  return *t_table;
}

HostJmpBuf& Entry(uint32_t key) {
  // Entries are allocated separately so that their addresses survive a rehash, as GuestSetjmpSite
  // keeps a pointer to one.
  std::unique_ptr<HostJmpBuf>& entry = ThreadTable()[key];
  if (!entry) entry = std::make_unique<HostJmpBuf>(HostJmpBuf{});
  return *entry;
}

// Resume casts this pointer back to HostJmpBuf, so bytes must stay the first member.
std::jmp_buf& AsJmpBuf(HostJmpBuf& entry) { return *reinterpret_cast<std::jmp_buf*>(entry.bytes); }

}  // namespace

std::jmp_buf& GuestJmpBuffer(uint32_t key) { return AsJmpBuf(Entry(key)); }

void GuestLongjmp(uint32_t key, int value) {
  GuestJmpBufTable& table = ThreadTable();
  // Uses find, not Entry, which would create a zeroed buffer that was never set.
  auto it = table.find(key);
  if (it == table.end()) {
    vela::FatalError("guest longjmp to buffer 0x{:08X}, which no setjmp on this thread registered", key);
  }
  it->second->value = value == 0 ? 1 : value;
  std::longjmp(AsJmpBuf(*it->second), it->second->value);
}

GuestSetjmpSite::GuestSetjmpSite(GuestCpuState& state, uint32_t key)
    : state_(state), saved_(state), buffer_(&GuestJmpBuffer(key)) {}

int GuestSetjmpSite::Resume() {
  state_ = saved_;
  return reinterpret_cast<HostJmpBuf*>(buffer_)->value;
}

}  // namespace korvend
