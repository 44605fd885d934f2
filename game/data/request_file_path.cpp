// Where a submitted path is looked for: under each data-search root in turn.

#include "game/data/file_layer.h"
#include "game/data/image_constants_files.h"
#include "game/data/image_constants_loader.h"
#include "game/data/resource_loader.h"
#include "game/data/string_object.h"
#include "game/services/search_root.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace korvend::data {
namespace {

constexpr char kBackslash = '\\';

std::string NameUnderRoot(std::string_view root, std::string_view path) {
  // One leading dot goes, then one slash, so "./a", "/a" and ".a" all become "a", while "../a"
  // only becomes "./a".
  if (!path.empty() && path.front() == '.') path.remove_prefix(1);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string name(root);
  if (name.empty() || name.back() != kBackslash) name += ReadGuestString(kAltPathSeparator.address()).substr(0, 1);
  name += path;
  std::string_view pair = ReadGuestString(kPathCleanupPair.address());
  // An empty pair would be found at 0 for ever and erase nothing, so the loop below would not end.
  if (pair.empty()) return name;
  // Searching from the start again also removes a pair that an erasure brings together: with "xy"
  // as the pair, "xxyy" becomes "xy" and then empty.
  for (size_t at = name.find(pair); at != std::string::npos; at = name.find(pair)) name.erase(at, pair.size());
  return name;
}

}  // namespace

namespace {

// Tries `path` under each search root in turn, leaving the last candidate in
// the StringObject at `name`: true when one holds the file. `fault` keeps why
// the first candidate that exists cannot be loaded.
bool FindUnderSearchRoots(uint32_t name, std::string_view text, std::string& fault) {
  for (uint32_t index = 0;; ++index) {
    uint32_t root = services::GetSearchRoot(index);
    // A zero root ends the list; with no root at all, `name` is left untouched.
    if (root == 0) return false;
    std::string candidate = NameUnderRoot(ReadGuestString(root), text);
    uint32_t length = static_cast<uint32_t>(candidate.size());
    GuestStackScratch scratch(length + 1);
    WriteGuestString(scratch.address(), candidate, length + 1);
    AssignStringObject(name, scratch.address(), length);
    if (GetFileInfoByPath(StringObjectText(name), GuestPtr<FileInfo>()) != 0) return true;
    // The first reason is kept, but later roots are still tried and a hit there succeeds despite
    // it.
    if (fault.empty()) fault = GameFileFault(StringObjectText(name));
  }
}

}  // namespace

uint32_t OpenRequestFile(uint32_t name, uint32_t path) {
  // A null path fails without halting the loader.
  if (path == 0) return 0;
  std::string_view text = ReadGuestString(path);
  std::string fault;
  if (FindUnderSearchRoots(name, text, fault)) return 1;
  // Only the first halt records its reason, so a later failure still returns 0 but leaves that
  // reason in place.
  HaltLoader(fault.empty() ? fmt::format("no file \"{}\" under the data-search roots", text)
                           : fmt::format("\"{}\" cannot be loaded: {}", text, fault));
  return 0;
}

std::string FindRequestFile(uint32_t path) {
  if (path == 0) return "no path";
  std::string_view text = ReadGuestString(path);
  GuestStackScratch name(sizeof(StringObject));
  ConstructStringObject(name.address());
  std::string fault;
  const bool found = FindUnderSearchRoots(name.address(), text, fault);
  // Runs on both outcomes; `fault` is a separate string and stays usable after it.
  DestroyStringObject(name.address());
  if (found) return {};
  return fault.empty() ? fmt::format("no file \"{}\" under the data-search roots", text)
                       : fmt::format("\"{}\" cannot be loaded: {}", text, fault);
}

uint32_t GetSearchRootForward(uint32_t index) { return services::GetSearchRoot(index); }

}  // namespace korvend::data
