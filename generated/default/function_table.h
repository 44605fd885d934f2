#pragma once
// The table of every registered function: built at start-up from the areas'
// lists, ascending by guest address and ended by a zero row, and installed as
// the indirect-call table in guest memory.

#include "generated/default/guest_call.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvend {

class GuestFunctionTable {
 public:
  struct BuildResult;

  // Pinned functions keep their address; the others take the lowest free code
  // slots in list order. Two functions at one address, a pinned address outside
  // the code range or off a 4-byte boundary, or one function registered twice
  // make the result's error name both parties.
  static BuildResult Build(std::span<const std::span<const GuestFunctionDef>> lists);

  // Rows in address order, then the terminating zero row.
  std::span<const vela::PPCFuncMapping> entries() const { return rows_; }

  PPCFunc* Find(uint32_t address) const;
  uint32_t AddressOf(PPCFunc* thunk) const;  // 0 when not registered

 private:
  std::vector<vela::PPCFuncMapping> rows_{{0, nullptr}};
  std::unordered_map<PPCFunc*, uint32_t> addresses_;
};

struct GuestFunctionTable::BuildResult {
  GuestFunctionTable table;
  std::string error;  // empty on success
};

// Writes the table into the indirect-call table in guest memory and makes it
// the one that ResolveIndirectFunction and GuestAddressOf consult. The table
// must outlive its installation.
void InstallGuestFunctionTable(const GuestFunctionTable& table);
const GuestFunctionTable& InstalledGuestFunctionTable();

// The guest address of a registered function, for storing it in guest data.
uint32_t GuestAddressOf(PPCFunc* thunk);
template <auto Fn>
uint32_t GuestAddressOf() {
  return GuestAddressOf(&GuestThunk<Fn>);
}

}  // namespace korvend
