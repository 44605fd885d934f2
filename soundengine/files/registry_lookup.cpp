/*
 * Turns a file name or entry number into a location by searching the registry tree. The resolve
 * methods go through RunQuery, which builds a RegistryQuery in guest scratch and has
 * SearchRegistryTree walk the nodes under the tree lock. MatchRegistryNode picks the test for a
 * node's kind, and a successful test fills the location. A package can also leave a link in the
 * query, which RunQuery hands out or merges into the location. For the search itself a miss is no
 * error: it still answers 0, and the found flag tells.
 */
#include "soundengine/files/registry_lookup.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/path_text.h"
#include "soundengine/files/registry.h"
#include "soundengine/files/source_record.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/setup/setup_texts.h"

#include <cstdlib>
#include <cstring>

namespace korvend::soundengine {
namespace {

RegistryNode& Node(uint32_t node) { return *GuestRecord<RegistryNode>(node); }
RegistryQuery& Query(uint32_t query) { return *GuestRecord<RegistryQuery>(query); }
const char* HostText(uint32_t text) { return GuestRecord<char>(text); }
uint32_t PayloadWord(uint32_t payload, uint32_t word) { return *GuestRecord<be_u32>(payload + 4 * word); }
PackageLoadObject* LoadObject(uint32_t package) {
  const uint32_t object = *GuestRecord<be_u32>(package + kPackageLoadObjectOffset);
  return object != 0u ? GuestRecord<PackageLoadObject>(object) : nullptr;
}

void Zero(uint32_t address, uint32_t size) {
  if (address != 0u) std::memset(GuestRecord<uint8_t>(address), 0, size);
}

// Kind 3: the file under the folder's directory and name, or its redirect.
uint32_t MatchFolder(uint32_t node, const RegistryQuery& q, uint32_t name) {
  const RegistryNode& n = Node(node);
  // A folder's redirect searches again in kRegistryModeRedirected. Refusing folders in that mode
  // keeps redirects from leading into each other without end.
  if (q.mode != 0u) return 0u;
  const size_t dir_length = n.dir_text != 0u ? std::strlen(HostText(n.dir_text)) : 0u;
  if (dir_length >= kRegistryPathCapacity) return 0u;
  GuestStackScratch path(kRegistryPathCapacity);
  if (dir_length > 0) std::memcpy(path.as<char>(), HostText(n.dir_text), dir_length);
  JoinPath(path.address() + dir_length, kRegistryPathCapacity - dir_length, n.name_text, name);
  const uint32_t redirect = n.payload != 0u ? PayloadWord(n.payload, kFolderRedirectWord) : 0u;
  if (redirect != 0u) {
    GuestStackScratch found(sizeof(RegistryLocation) + 4);
    Zero(found.address(), sizeof(RegistryLocation) + 4);
    const uint32_t flag = found.address() + sizeof(RegistryLocation);
    // The full path, not the bare name, is looked up under the redirect node. SearchRegistryTree
    // already holds the tree lock on this route, so the nested search enters it again on the same
    // thread.
    ResolveRegistryName(redirect, path.address(), kRegistryModeRedirected, found.address(), 0u, flag);
    if (*GuestRecord<be_u32>(flag) != 0u) {
      const RegistryLocation& location = *found.as<RegistryLocation>();
      if (q.location != 0u) *GuestRecord<RegistryLocation>(q.location) = location;
      // The answer is the node that holds the file, not this folder.
      const uint32_t holder = FindRegistryIdEntry(location.holder_id);
      return holder != 0u ? uint32_t{GuestRecord<RegistryIdEntry>(holder)->node} : 0u;
    }
  }
  const int64_t size = QueryFileSizeByPath(path.address());
  if (size < 0) return 0u;
  if (q.location != 0u) {
    RegistryLocation& location = *GuestRecord<RegistryLocation>(q.location);
    location.stored_size = static_cast<uint32_t>(size);
    location.extracted_size = static_cast<uint32_t>(size);
    location.path_text = n.payload != 0u ? PayloadWord(n.payload, kFolderPathTextWord) : 0u;
    // The folder's id as holder tells ResolveSourcePath and BuildLocationPath to append the name
    // to path_text.
    location.holder_id = n.id;
  }
  return node;
}

// Kind 5: the usable entry of equal hash and name.
uint32_t MatchEntryList(uint32_t node, const RegistryQuery& q, uint32_t path, uint32_t hash) {
  const RegistryNode& n = Node(node);
  if (n.payload == 0u) return 0u;
  const RegistryEntryList& list = *GuestRecord<RegistryEntryList>(n.payload);
  for (int32_t k = 0; k < list.count; ++k) {
    const uint32_t entry = list.entries + k * sizeof(RegistryListEntry);
    const RegistryListEntry& e = *GuestRecord<RegistryListEntry>(entry);
    // The hash is compared first, so names are read only for entries that could match.
    if (e.state != kRegistryNodeUsable || e.hash != hash) continue;
    GuestStackScratch copy(sizeof(RegistryLocation));
    // The location is copied to scratch first, so q.location stays untouched on a mismatch and the
    // holder can be filled in without changing the entry.
    if (MatchEntryName(entry + offsetof(RegistryListEntry, location), e.name, path, copy.address()) == 0u) continue;
    RegistryLocation& found = *copy.as<RegistryLocation>();
    if (found.holder_id == 0u) found.holder_id = n.id;
    if (q.location != 0u) *GuestRecord<RegistryLocation>(q.location) = found;
    return node;
  }
  return 0u;
}

// The nine characters after a leading asterisk as decimal digits (each
// character's value less '0', so other characters count too); -1 when the
// path ends before the ninth.
int32_t RowOfAsteriskName(uint32_t path) {
  const char* text = HostText(path);
  if (text[0] != '*') return -1;
  // *000000012 gives 12, and characters after the ninth are ignored. 64 bits hold the sum even
  // when the characters are not digits.
  int64_t value = 0;
  for (int k = 1; k <= kAsteriskRowDigits; ++k) {
    if (text[k] == 0) return -1;
    value = value * 10 + (static_cast<int8_t>(text[k]) - '0');
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// A package that waited on a container nothing can reach takes over the
// container's location and is marked as adopted.
void AdoptContainerLocation(uint32_t node) {
  const RegistryNode& n = Node(node);
  PackageLoadObject* object = n.subkind == kPackageSubkindLoaded ? LoadObject(n.payload) : nullptr;
  // Applies once, because the state changes from ready below. A package whose link can still be
  // followed keeps its own location.
  if (object == nullptr || object->state != kPackageLoadReady || FollowRegistryLink(node) != 0u) return;
  const RegistryLocation& own = *GuestRecord<RegistryLocation>(n.payload);
  const uint32_t container = own.holder_id != 0u ? FindRegistryIdEntry(own.holder_id) : 0u;
  if (container != 0u) {
    const RegistryNode& c = Node(GuestRecord<RegistryIdEntry>(container)->node);
    if (c.subkind == kPackageSubkindLoaded && c.payload != 0u)
      *GuestRecord<RegistryLocation>(n.payload) = *GuestRecord<RegistryLocation>(c.payload);
  }
  object->state = kPackageLoadAdopted;
  object->reason = kPackageAdoptedReason;
}

// Kind 4: the package entry at a row, of a path, or of an entry number.
uint32_t MatchPackage(uint32_t node, RegistryQuery& q, uint32_t path) {
  const RegistryNode& n = Node(node);
  if (n.payload == 0u) return 0u;
  // Has to run before the record is read, because it can replace the package's location.
  AdoptContainerLocation(node);
  const uint32_t record = n.payload;
  const uint32_t package = record + kPackageRecordPackageOffset;
  GuestStackScratch entry(sizeof(PackageEntryLocation));
  const uint32_t e = entry.address();
  uint64_t found = 0;
  if (q.name != 0u) {
    // The path already carries dir_text, so the asterisk form works for a package without
    // directory text. A negative row falls back to the search by path.
    const int32_t row = RowOfAsteriskName(path);
    found = row >= 0 ? GetPackageEntryAtRow(package, e, static_cast<uint32_t>(row))
                     : FindPackageEntryByPath(package, e, path);
  } else {
    found = FindPackageEntryLocationById(package, e, static_cast<uint32_t>(q.index) & 0xFFFFu);
  }
  if (found == 0u) return 0u;
  const RegistryLocation& own = *GuestRecord<RegistryLocation>(record);
  const PackageEntryLocation& at = *entry.as<PackageEntryLocation>();
  RegistryLocation location{};
  location.base = own.base;
  location.offset = at.offset;
  location.stored_size = at.stored_size;
  location.extracted_size = at.extracted_size;
  location.path_text = own.path_text;
  location.holder_id = own.holder_id != 0u ? uint32_t{own.holder_id} : uint32_t{n.id};
  if (FollowRegistryLink(node) != 0u) {
    const PackageLoadObject* object = n.subkind == kPackageSubkindLoaded ? LoadObject(record) : nullptr;
    if (object != nullptr) {
      // Rebases the entry from the package's own offset to the object's: base_offset 0x800, entry
      // 0x5000 and own offset 0x4000 give 0x1800. The sum is cut to 32 bits and sign-extended, so
      // 0xFFFFFF00 becomes 0xFFFFFFFFFFFFFF00.
      const uint32_t moved = static_cast<uint32_t>(object->base_offset + at.offset - own.offset);
      // Changed before the link and the location are written, so the two agree on the holder.
      if (object->container_id == 0u) location.holder_id = n.id;
      q.link = RegistryLink{object->link_base, object->link_path_text,
                            static_cast<uint64_t>(int64_t{static_cast<int32_t>(moved)}), location.holder_id, n.id};
    } else {
      q.link = RegistryLink{location.base, location.path_text, location.offset, location.holder_id, n.id};
    }
  }
  if (q.location != 0u) *GuestRecord<RegistryLocation>(q.location) = location;
  return node;
}

}  // namespace

// Sums the signed bytes times their positions from 1: ab gives 97 + 98 * 2 = 293, and /a, counted
// as \a, gives 92 + 97 * 2 = 286. Bytes of 0x80 or more count as negative. MatchEntryList compares
// the sum with the stored hashes, so a change here would stop those entries from matching.
uint32_t RegistryPathHash(uint32_t text) {
  const auto* bytes = GuestRecord<uint8_t>(text);
  uint32_t hash = 0;
  bool second_byte = false;
  for (uint32_t k = 0; bytes[k] != 0; ++k) {
    uint8_t byte = bytes[k];
    if (byte == '/' && !second_byte) byte = '\\';
    hash += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte))) * (k + 1);
    // A second byte of 0x80 or more does not start another pair, so the state falls back to false
    // after it.
    second_byte = !second_byte && bytes[k] >= kLeadByte;
  }
  return hash;
}

uint32_t MatchRegistryNode(uint32_t node, uint32_t query) {
  const RegistryNode& n = Node(node);
  const RegistryQuery& q = Query(query);
  // The node alone is skipped; the search still goes down to its children.
  if (n.state != kRegistryNodeUsable) return 0u;
  GuestStackScratch path(kRegistryPathCapacity);
  uint32_t hash = 0;
  if (q.name != 0u) {
    // Package and entry-list tests get the name under the node's directory. A folder gets the bare
    // name because MatchFolder builds its own path.
    JoinPath(path.address(), kRegistryPathCapacity, n.dir_text, q.name);
    hash = RegistryPathHash(path.address());
  }
  switch (n.kind) {
    case kRegistryNodeKindFolder:
      return q.name != 0u ? MatchFolder(node, q, q.name) : 0u;
    case kRegistryNodeKindPackage:
      // The one kind that also answers entry numbers, and the one that writes the query's link.
      return MatchPackage(node, Query(query), path.address());
    case kRegistryNodeKindEntryList:
      return q.name != 0u ? MatchEntryList(node, q, path.address(), hash) : 0u;
    default:
      return 0u;
  }
}

// Depth first: a node is tried, then what lies below it, then its next sibling. The first match
// wins, so earlier nodes hide later ones with the same name.
uint32_t SearchRegistrySiblings(uint32_t node, uint32_t query) {
  for (; node != 0u; node = Node(node).next) {
    const uint32_t match = MatchRegistryNode(node, query);
    if (match != 0u) return match;
    if (Node(node).first_child != 0u) {
      const uint32_t below = SearchRegistrySiblings(Node(node).first_child, query);
      if (below != 0u) return below;
    }
  }
  return 0u;
}

int32_t SearchRegistryTree(uint32_t start, uint32_t query, uint32_t found_node, uint32_t found_flag) {
  if (found_flag != 0u) *GuestRecord<be_u32>(found_flag) = 0u;
  if (start == 0u) return kEngineErrorArgument;
  if (Query(query).index == kRegistryQueryByName && Query(query).name == 0u) {
    ReportEngineErrorByCode(kReportError, kTextRegistryQueryArgument.address(), kEngineErrorArgument);
    return kEngineErrorArgument;
  }
  EnterRegistryLock(kRegistryTreeLock);
  // The start node and its descendants are searched but not its siblings, which is why the walk
  // does not begin with SearchRegistrySiblings.
  uint32_t match = MatchRegistryNode(start, query);
  for (uint32_t child = Node(start).first_child; match == 0u && child != 0u; child = Node(child).next) {
    match = MatchRegistryNode(child, query);
    if (match == 0u && Node(child).first_child != 0u) match = SearchRegistrySiblings(Node(child).first_child, query);
  }
  LeaveRegistryLock(kRegistryTreeLock);
  if (found_flag != 0u && match != 0u) *GuestRecord<be_u32>(found_flag) = 1u;
  if (found_node != 0u) *GuestRecord<be_u32>(found_node) = match;
  // 0 says the search ran; a miss shows in found_flag and as node 0.
  return 0;
}

uint32_t FollowRegistryLink(uint32_t node) {
  // Containers could refer to each other in a ring. The guard allows count + 1 steps, more than a
  // chain of distinct nodes can have, and then 0 is answered.
  for (int guard = 0; node != 0u && guard <= gRegistry->count; ++guard) {
    const RegistryNode& n = Node(node);
    if (n.payload == 0u) return 0u;
    if (n.subkind == kPackageSubkindDirect) return n.payload;
    const PackageLoadObject* object = n.subkind == kPackageSubkindLoaded ? LoadObject(n.payload) : nullptr;
    if (object == nullptr) return 0u;
    const uint32_t container = object->container_id != 0u ? FindRegistryIdEntry(object->container_id) : 0u;
    // Without a container in the registry the chain ends here, and a ready load object makes this
    // package the reachable one.
    if (container == 0u) return object->state == kPackageLoadReady ? uint32_t{n.payload} : 0u;
    node = GuestRecord<RegistryIdEntry>(container)->node;
  }
  return 0u;
}

namespace {

int32_t RunQuery(uint32_t start, uint32_t name, int32_t index, uint32_t mode, uint32_t location, uint32_t link_out,
                 uint32_t found_flag, uint32_t found_node) {
  GuestStackScratch query(sizeof(RegistryQuery));
  Query(query.address()) = RegistryQuery{location, name, index, mode, RegistryLink{}};
  const int32_t result = SearchRegistryTree(start, query.address(), found_node, found_flag);
  const RegistryLink& link = Query(query.address()).link;
  if (result != 0 || location == 0u) {
    Zero(link_out, sizeof(RegistryLink));
  } else if (link_out == 0u) {
    // A caller that takes no link gets it merged: the link replaces base, path, offset and holder,
    // while the sizes stay those of the entry. With a zero base the location stays as matched.
    if (link.base != 0u) {
      RegistryLocation& l = *GuestRecord<RegistryLocation>(location);
      l.base = link.base;
      l.path_text = link.path_text;
      l.offset = link.offset;
      l.holder_id = link.holder_id;
    }
  } else {
    *GuestRecord<RegistryLink>(link_out) = link;
  }
  return result;
}

void FillSourceLocation(uint32_t source_location, const RegistryLocation& l, uint32_t path_text) {
  if (source_location == 0u) return;
  SourceLocation& s = *GuestRecord<SourceLocation>(source_location);
  s.base = l.base;
  s.offset = l.offset;
  s.stored_size = uint64_t{l.stored_size};
  s.extracted_size = uint64_t{l.extracted_size};
  s.path_text = path_text;
  s.holder_id = l.holder_id;
  // tail[3] is passed over and keeps the value the caller had there.
  for (const int k : {0, 1, 2, 4, 5}) s.tail[k] = 0u;
}

uint32_t HolderNode(uint32_t id) {
  const uint32_t entry = FindRegistryIdEntry(id);
  return entry != 0u ? uint32_t{GuestRecord<RegistryIdEntry>(entry)->node} : 0u;
}

// The found flag's value, copied out when wanted; 0 when found with a record.
int32_t FinishSource(uint32_t local_flag, uint32_t found_flag, uint32_t source_location) {
  const uint32_t found = *GuestRecord<be_u32>(local_flag);
  if (found_flag != 0u) *GuestRecord<be_u32>(found_flag) = found;
  // A found file still answers an error when there is no record to fill, but the flag has been
  // copied out by then.
  return found != 0u && source_location != 0u ? 0 : kEngineErrorState;
}

// Scratch of a source resolution: a location, a link out and a flag.
struct SourceScratch {
  RegistryLocation location;
  RegistryLink link;
  be_u32 found;
};

}  // namespace

int32_t ResolveRegistryIndex(uint32_t start, uint32_t number, uint32_t location, uint32_t link_out,
                             uint32_t found_flag, uint32_t found_node) {
  // Numbers are cut to 16 bits: 0x10005 looks for 5.
  return RunQuery(start, 0u, static_cast<int32_t>(number & 0xFFFFu), 0u, location, link_out, found_flag, found_node);
}

int32_t ResolveRegistryName(uint32_t start, uint32_t name, uint32_t mode, uint32_t location, uint32_t link_out,
                            uint32_t found_flag) {
  if (start != 0u && mode != kRegistryModeRedirected && name != 0u) {
    const char* marker = std::strstr(HostText(name), HostText(kTextRegistryIndexMarker.address()));
    if (marker != nullptr) {
      // What follows the marker is read as an entry number. Base 0 takes decimal, hex and octal:
      // 0x10 is 16 and 010 is 8. A negative number falls through to the search by name.
      const long number = std::strtol(marker + kRegistryIndexMarkerLength, nullptr, 0);
      if (number >= 0)
        return ResolveRegistryIndex(start, static_cast<uint32_t>(number), location, link_out, found_flag, 0u);
    }
  }
  return RunQuery(start, name, kRegistryQueryByName, mode, location, link_out, found_flag, 0u);
}

int32_t ResolveRegistryFile(uint32_t start, uint32_t name, uint32_t location, uint32_t found_flag) {
  if (found_flag != 0u) *GuestRecord<be_u32>(found_flag) = 0u;
  Zero(location, sizeof(RegistryLocation));
  if (IsRegistryReady() != 0) return kEngineErrorState;
  return ResolveRegistryName(start, name, 0u, location, 0u, found_flag);
}

int32_t ResolveSourceByIndex(uint32_t start, uint32_t number, uint32_t source_location, uint32_t found_flag) {
  if (found_flag != 0u) *GuestRecord<be_u32>(found_flag) = 0u;
  GuestStackScratch scratch(sizeof(SourceScratch));
  Zero(scratch.address(), sizeof(SourceScratch));
  const uint32_t base = scratch.address();
  const uint32_t flag = base + offsetof(SourceScratch, found);
  // The link goes to scratch and is dropped, so the location keeps the entry's own base and offset
  // instead of the merged ones.
  const int32_t result =
      ResolveRegistryIndex(start, number, base, base + offsetof(SourceScratch, link), flag, 0u);
  const RegistryLocation& l = scratch.as<SourceScratch>()->location;
  // A holder of 0 is treated as a miss. The result can then be 0 with an emptied record, so
  // callers have to look at the flag.
  if (result != 0 || l.holder_id == 0u) {
    Zero(source_location, sizeof(SourceLocation));
    return result;
  }
  FillSourceLocation(source_location, l, l.path_text);
  return FinishSource(flag, found_flag, source_location);
}

int32_t ResolveSourcePath(uint32_t start, uint32_t name, uint32_t source_location, uint32_t path, uint32_t capacity,
                          uint32_t found_flag) {
  if (found_flag != 0u) *GuestRecord<be_u32>(found_flag) = 0u;
  GuestStackScratch scratch(sizeof(SourceScratch));
  Zero(scratch.address(), sizeof(SourceScratch));
  const uint32_t base = scratch.address();
  const uint32_t flag = base + offsetof(SourceScratch, found);
  const int32_t result = ResolveRegistryName(start, name, 0u, base, base + offsetof(SourceScratch, link), flag);
  RegistryLocation& l = scratch.as<SourceScratch>()->location;
  // On a miss the path is still built, from the directory's text or the bare name, so the caller
  // has a path to work with.
  if (*GuestRecord<be_u32>(flag) == 0u && path != 0u) {
    if (start != 0u && Node(start).kind == kRegistryNodeKindDirectory && Node(start).dir_text != 0u) {
      JoinPath(path, capacity, Node(start).dir_text, name);
    } else {
      CopyTextIfFits(path, capacity, name);
    }
    l.path_text = path;
  }
  if (result == 0 && l.holder_id != 0u) {
    uint32_t path_text = l.path_text;
    const uint32_t holder = HolderNode(l.holder_id);
    // For a folder, path_text names the folder alone, so the file name is joined on. For other
    // holders path_text is passed on as it is.
    if (holder != 0u && Node(holder).kind == kRegistryNodeKindFolder && path != 0u) {
      JoinPath(path, capacity, l.path_text, name);
      path_text = path;
    }
    FillSourceLocation(source_location, l, path_text);
    return FinishSource(flag, found_flag, source_location);
  }
  Zero(source_location, sizeof(SourceLocation));
  return result;
}

// Three cases by holder: a folder gives its path plus the name, another node gives the location's
// path_text, and no holder gives the name itself.
void BuildLocationPath(uint32_t location, uint32_t name, uint32_t path, uint32_t capacity) {
  const RegistryLocation& l = *GuestRecord<RegistryLocation>(location);
  const uint32_t holder = HolderNode(l.holder_id);
  if (holder != 0u && Node(holder).kind == kRegistryNodeKindFolder) {
    JoinPath(path, capacity, l.path_text, name);
  } else if (holder != 0u) {
    // With a path_text of 0 the length is 0, and CopyPathText writes an empty text without reading
    // the source.
    CopyPathText(path, capacity, l.path_text, l.path_text != 0u ? std::strlen(HostText(l.path_text)) : 0u);
  } else {
    CopyPathText(path, capacity, name, std::strlen(HostText(name)));
  }
}

int32_t QueryRegistryFileSize(uint32_t start, uint32_t name, uint32_t size) {
  if (size == 0u || name == 0u) {
    if (size != 0u) *GuestRecord<be_i64>(size) = -1;
    ReportEngineErrorByCode(kReportError, kTextRegistrySizeArgument.address(), kEngineErrorArgument);
    return kEngineErrorArgument;
  }
  *GuestRecord<be_i64>(size) = -1;
  GuestStackScratch scratch(sizeof(SourceScratch));
  Zero(scratch.address(), sizeof(SourceScratch));
  const uint32_t location = scratch.address();
  const uint32_t flag = location + offsetof(SourceScratch, found);
  // Tested on root rather than through IsRegistryReady, so asking without a registry gives no
  // warning and goes on to the file system.
  const bool ready = gRegistry->root != 0u;
  if (ready && start != 0u) {
    ResolveRegistryFile(start, name, location, flag);
    const RegistryLocation& l = scratch.as<SourceScratch>()->location;
    if (*GuestRecord<be_u32>(flag) != 0u && l.holder_id != 0u) {
      *GuestRecord<be_i64>(size) = int64_t{l.extracted_size};
      return 0;
    }
  }
  GuestStackScratch path(kRegistrySizePathCapacity);
  Zero(path.address(), kRegistrySizePathCapacity);
  if (ready && start != 0u && Node(start).kind == kRegistryNodeKindDirectory && Node(start).dir_text != 0u) {
    JoinPath(path.address(), kRegistrySizePathCapacity, Node(start).dir_text, name);
  } else {
    // If no search ran, the location is still zero. FindRegistryIdEntry turns holder id 0 away
    // before it reads the map, so the name itself becomes the path.
    BuildLocationPath(location, name, path.address(), kRegistrySizePathCapacity);
  }
  const int64_t found = QueryFileSizeByPath(path.address());
  *GuestRecord<be_i64>(size) = found;
  return found < 0 ? kEngineErrorState : 0;
}

// Gives guest code a one-argument form, with the second argument fixed at 0.
int32_t CreateFirstPoolSourceRecord(uint32_t record_out) { return CreateSourceRecord(record_out, 0); }

std::span<const GuestFunctionDef> RegistryLookupGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(QueryRegistryFileSize),
      GUEST_FUNCTION(CreateFirstPoolSourceRecord),
  };
  return functions;
}

}  // namespace korvend::soundengine
