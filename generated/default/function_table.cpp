/*
 * Gives each registered function a guest code address and keeps the mapping both ways: sorted rows
 * lead from address to thunk, a hash map from thunk to address. Build reports bad input as an
 * error string instead of aborting. InstallGuestFunctionTable copies the rows into guest memory
 * and remembers a pointer to the table, which the lookups at the end go through, so GuestAddressOf
 * aborts if it is called before then.
 */
#include "generated/default/function_table.h"

#include "platform/runtime/fatal.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace korvend {
namespace {

const GuestFunctionTable* g_installed = nullptr;

struct Placed {
  uint32_t address;
  const GuestFunctionDef* def;
};

std::string CheckPinned(const GuestFunctionDef& def) {
  uint32_t a = def.pinned_address;
  // Testing against kCodeBase first keeps the subtraction from wrapping.
  if (a < kCodeBase || a - kCodeBase >= kCodeSize) {
    return fmt::format("function {} is pinned at 0x{:08X}, outside the code range 0x{:08X}..0x{:08X}", def.name, a,
                       kCodeBase, kCodeBase + kCodeSize);
  }
  if (a & 3) return fmt::format("function {} is pinned at 0x{:08X}, which is not a 4-byte code slot", def.name, a);
  return {};
}

}  // namespace

GuestFunctionTable::BuildResult GuestFunctionTable::Build(std::span<const std::span<const GuestFunctionDef>> lists) {
  BuildResult result;
  std::vector<Placed> placed;
  std::unordered_map<PPCFunc*, const GuestFunctionDef*> seen;
  std::set<uint32_t> pinned;
  auto fail = [&](std::string error) {
    result.error = std::move(error);
    return std::move(result);
  };

  for (auto list : lists) {
    for (const GuestFunctionDef& def : list) {
      // The thunk is the identity, not the name, because addresses_ can hold just one address per
      // thunk.
      auto [it, fresh] = seen.emplace(def.thunk, &def);
      if (!fresh) return fail(fmt::format("function {} is registered twice (also as {})", def.name, it->second->name));
      if (def.pinned_address == 0) continue;
      if (std::string error = CheckPinned(def); !error.empty()) return fail(error);
      pinned.insert(def.pinned_address);
      placed.push_back({def.pinned_address, &def});
    }
  }

  // Pins were all collected in the first pass, so one that comes late in the lists is still
  // skipped here. With pins at kCodeBase and kCodeBase + 8, the first two unpinned functions get
  // kCodeBase + 4 and kCodeBase + 0xC.
  uint32_t next = kCodeBase;
  for (auto list : lists) {
    for (const GuestFunctionDef& def : list) {
      if (def.pinned_address != 0) continue;
      while (pinned.count(next)) next += 4;
      if (next - kCodeBase >= kCodeSize) return fail(fmt::format("no free code slot is left for function {}", def.name));
      placed.push_back({next, &def});
      next += 4;
    }
  }

  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.address < b.address; });
  // Only two pins can collide, since assigned slots skip pins and keep rising; sorting has made
  // equal addresses neighbours.
  for (size_t i = 1; i < placed.size(); ++i) {
    if (placed[i].address == placed[i - 1].address) {
      return fail(fmt::format("functions {} and {} are both pinned at 0x{:08X}", placed[i - 1].def->name,
                              placed[i].def->name, placed[i].address));
    }
  }

  GuestFunctionTable& table = result.table;
  // A new table already holds the zero row, which must go now so that it can be added back last.
  table.rows_.clear();
  for (const Placed& p : placed) {
    table.rows_.push_back({p.address, p.def->thunk});
    table.addresses_.emplace(p.def->thunk, p.address);
  }
  table.rows_.push_back({0, nullptr});
  return result;
}

PPCFunc* GuestFunctionTable::Find(uint32_t address) const {
  // The zero row is left out because its address would break the ascending order that the binary
  // search relies on.
  auto rows = entries().first(rows_.size() - 1);
  auto it = std::lower_bound(rows.begin(), rows.end(), address,
                             [](const vela::PPCFuncMapping& row, uint32_t a) { return row.guest_address < a; });
  return it != rows.end() && it->guest_address == address ? it->host_function : nullptr;
}

uint32_t GuestFunctionTable::AddressOf(PPCFunc* thunk) const {
  auto it = addresses_.find(thunk);
  return it == addresses_.end() ? 0 : it->second;
}

void InstallGuestFunctionTable(const GuestFunctionTable& table) {
  vela::GuestMemory::Commit(kIndirectTableBase, kIndirectTableSize, "indirect-call table");
  // Wipes entries of a table installed earlier; a null entry sends CallIndirect on to
  // ResolveIndirectFunction.
  std::memset(vela::GuestMemory::HostAddress(kIndirectTableBase), 0, kIndirectTableSize);
  for (const vela::PPCFuncMapping& row : table.entries()) {
    if (!row.host_function) break;
    // Each 4-byte code slot has an 8-byte host pointer, hence the doubling: kCodeBase + 0x10 has
    // its entry at byte 0x20.
    uint32_t slot = kIndirectTableBase + (static_cast<uint32_t>(row.guest_address) - kCodeBase) * 2;
    std::memcpy(vela::GuestMemory::HostAddress(slot), &row.host_function, sizeof(row.host_function));
  }
  g_installed = &table;
}

const GuestFunctionTable& InstalledGuestFunctionTable() {
  if (!g_installed) vela::FatalError("no guest function table is installed");
  return *g_installed;
}

// Answers null rather than aborting without a table, so that CallIndirect can report the call
// site.
PPCFunc* ResolveIndirectFunction(uint32_t address) {
  return g_installed ? g_installed->Find(address) : nullptr;
}

uint32_t GuestAddressOf(PPCFunc* thunk) {
  uint32_t address = InstalledGuestFunctionTable().AddressOf(thunk);
  if (address == 0) vela::FatalError("a function that is not in the guest function table was asked for its address");
  return address;
}

void FailUnknownGuestCall(uint32_t address, const GuestCpuState& state, const std::source_location& where) {
  vela::FatalError("call to guest address 0x{:08X}, where no function is registered, from {}:{} ({}), LR 0x{:08X}",
                   address, where.file_name(), where.line(), where.function_name(), static_cast<uint32_t>(state.lr));
}

}  // namespace korvend
