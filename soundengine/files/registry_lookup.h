#pragma once
// Resolving a sound file reference (a name or an entry number) against the
// sound file registry: the match rules of each node kind, the tree search,
// the links between packages, and the paths and sizes callers fall back to
// when nothing matches.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kRegistryPathCapacity = 260;
inline constexpr uint32_t kRegistrySizePathCapacity = 520;
inline constexpr int32_t kRegistryQueryByName = -1;
inline constexpr uint32_t kRegistryModeRedirected = 1;

struct RegistryLocation {
  be_u32 base;
  be_u32 unused;
  be_u64 offset;
  be_u32 stored_size;
  be_u32 extracted_size;
  be_u32 path_text;
  be_u32 holder_id;
};
KORVEND_RECORD_SIZE(RegistryLocation, 32);

// The link words of a query, also the 24-byte link out record.
struct RegistryLink {
  be_u32 base;
  be_u32 path_text;
  be_u64 offset;
  be_u32 holder_id;
  be_u32 node_id;
};
KORVEND_RECORD_SIZE(RegistryLink, 24);

struct RegistryQuery {
  be_u32 location;
  be_u32 name;
  be_i32 index;  // low 16 bits used; -1 by name
  be_u32 mode;   // 1: folders are skipped
  RegistryLink link;
};
KORVEND_RECORD_SIZE(RegistryQuery, 40);

struct SourceLocation {
  be_u32 base;
  be_u32 unused;
  be_u64 offset;
  be_u64 stored_size;
  be_u64 extracted_size;
  be_u32 path_text;
  be_u32 holder_id;
  std::array<be_u32, 6> tail;  // zero, but word 13 is not written
};
KORVEND_RECORD_SIZE(SourceLocation, 64);

// An entry of an entry list (kind 5).
struct RegistryListEntry {
  be_u32 state;  // 2: usable
  be_u32 unused1;
  RegistryLocation location;
  be_u32 name;
  be_u32 unused2;
  be_u32 hash;
  be_u32 unused3;
};
KORVEND_RECORD_SIZE(RegistryListEntry, 56);

struct RegistryEntryList {
  be_i32 count;
  be_u32 entries;
};

// Word 8 of a folder's payload names the node a folder path is redirected
// to; word 6 is the directory text of its files.
inline constexpr uint32_t kFolderRedirectWord = 8;
inline constexpr uint32_t kFolderPathTextWord = 6;

// A package node's subkind: 2 its payload is the package itself, 3 it is
// loaded through its record's load object.
inline constexpr uint32_t kPackageSubkindDirect = 2;
inline constexpr uint32_t kPackageSubkindLoaded = 3;
inline constexpr uint32_t kPackageLoadReady = 2;
inline constexpr uint32_t kPackageLoadAdopted = 3;
inline constexpr uint32_t kPackageAdoptedReason = 2;
// A package name of an asterisk and nine digits names a directory row.
inline constexpr int kAsteriskRowDigits = 9;

// The package's load object, at byte 464 of its record.
inline constexpr uint32_t kPackageLoadObjectOffset = 464;
struct PackageLoadObject {
  be_u32 state;
  be_u32 word1;
  be_u32 link_base;
  be_u32 word3;
  be_u64 base_offset;
  be_u32 words6_7[2];
  be_u32 link_path_text;
  be_u32 container_id;
  be_u32 words10_12[3];
  be_u32 reason;
};
KORVEND_RECORD_SIZE(PackageLoadObject, 56);

// Sum of each byte (signed) times its 1-based position; a slash counts as a
// backslash except as the second byte of a double-byte character.
uint32_t RegistryPathHash(uint32_t text);
uint32_t MatchRegistryNode(uint32_t node, uint32_t query);
uint32_t SearchRegistrySiblings(uint32_t node, uint32_t query);
int32_t SearchRegistryTree(uint32_t start, uint32_t query, uint32_t found_node, uint32_t found_flag);
uint32_t FollowRegistryLink(uint32_t node);
int32_t ResolveRegistryIndex(uint32_t start, uint32_t number, uint32_t location, uint32_t link_out,
                             uint32_t found_flag, uint32_t found_node);
int32_t ResolveRegistryName(uint32_t start, uint32_t name, uint32_t mode, uint32_t location, uint32_t link_out,
                            uint32_t found_flag);
int32_t ResolveRegistryFile(uint32_t start, uint32_t name, uint32_t location, uint32_t found_flag);
int32_t ResolveSourceByIndex(uint32_t start, uint32_t number, uint32_t source_location, uint32_t found_flag);
int32_t ResolveSourcePath(uint32_t start, uint32_t name, uint32_t source_location, uint32_t path, uint32_t capacity,
                          uint32_t found_flag);
void BuildLocationPath(uint32_t location, uint32_t name, uint32_t path, uint32_t capacity);
int32_t QueryRegistryFileSize(uint32_t start, uint32_t name, uint32_t size);
int32_t CreateFirstPoolSourceRecord(uint32_t record_out);

std::span<const GuestFunctionDef> RegistryLookupGuestFunctions();

}  // namespace korvend::soundengine
