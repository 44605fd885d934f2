#pragma once
// Finding an entry of a sound package by path, by directory row or by ID,
// and where its bytes lie in the package file. Paths compare ignoring
// letter case with slash and backslash alike. Row numbers and counts are
// checked against the tables, so a package built from a damaged file
// answers "not found" rather than reading past a table.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct PackageEntryInfo {
  be_u32 dir_text;   // 0 when found through the ID index
  be_u32 file_text;  // likewise
  be_u32 stored_size;
  be_u32 extracted_size;
  be_u64 offset;  // relative to the package from a row read, absolute from a lookup
  be_u32 id;
  be_u32 user_text;   // 0 from the ID index
  be_u32 user_value;  // 0 when the stored size is 0
  be_u32 unused;
};
KORVEND_RECORD_SIZE(PackageEntryInfo, 40);

struct PackageEntryLocation {
  be_u32 stored_size;
  be_u32 extracted_size;
  be_u64 offset;  // absolute in the file
};
KORVEND_RECORD_SIZE(PackageEntryLocation, 16);

// {function A, function B, context, the record itself}: the engine-wide
// record-reader callbacks. The registry registers its owner callbacks here;
// no reader of the record exists yet.
struct RecordReaderCallbacks {
  be_u32 function_a;
  be_u32 function_b;
  be_u32 context;
  be_u32 self;
};
KORVEND_RECORD_SIZE(RecordReaderCallbacks, 16);

extern GuestGlobal<RecordReaderCallbacks> gRecordReaderCallbacks;

int32_t CompareFoldedChars(int32_t x, int32_t y);
int32_t ComparePathWithEntry(uint32_t path, uint32_t dir_text, uint32_t file_text);
uint32_t ReadPackageDirectoryRow(uint32_t directory, uint32_t info, uint32_t row);
uint64_t FindPackageEntryByPath(uint32_t package, uint32_t location, uint32_t path);
uint64_t GetPackageEntryAtRow(uint32_t package, uint32_t location, uint32_t row);
uint32_t FindPackageEntryById(uint32_t package, uint32_t info, uint32_t location, uint32_t id);
uint32_t FindPackageEntryLocationById(uint32_t package, uint32_t location, uint32_t id);

uint32_t GetColumnStringByName(uint32_t table, uint32_t row, uint32_t name);
uint16_t GetColumnU16ByName(uint32_t table, uint32_t row, uint32_t name);
uint32_t GetColumnU32ByName(uint32_t table, uint32_t row, uint32_t name);
uint64_t GetColumnU64ByName(uint32_t table, uint32_t row, uint32_t name);

uint64_t GetPackageDirectoryField(uint32_t package);
uint64_t GetPackageIdIndexField(uint32_t package);
uint16_t GetPackageSortedFlag(uint32_t package);
uint16_t GetPackageIdMode(uint32_t package);

void SetCallbackTriple(uint32_t record, uint32_t first, uint32_t second, uint32_t third);
void SetRecordReaderCallbacks(uint32_t function_a, uint32_t function_b, uint32_t context);

// The rows of a table a reference may read: its count, never more than the
// table holds; 0 without a table.
uint32_t UsableRowCount(uint32_t table, int32_t count);

std::span<const GuestFunctionDef> PackageLookupGuestFunctions();
std::span<GuestGlobalBase* const> PackageLookupGuestGlobals();

}  // namespace korvend::soundengine
