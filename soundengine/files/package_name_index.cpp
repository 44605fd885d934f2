/*
 * Answers where a package entry lies by searching one directory of the name index for an ID or a
 * file path. The two package-level lookups build a query for one result, run SearchNameIndex and
 * turn the row it found into sizes and an absolute offset. The search settles the group and the
 * directory node first, then steps from node to node and passes the items listed there to
 * MatchIndexEntry. Current node, current item, walk state and running position live in the index
 * record itself, so two searches on one index must not overlap. A negative child link leads to the
 * node of that magnitude; zero or above is an item slot.
 */
#include "soundengine/files/package_name_index.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/sound_package.h"
#include "soundengine/tables/column_table.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

NameIndex& Index(uint32_t index) { return *GuestRecord<NameIndex>(index); }
// The index's own item record is the current item: ReadIndexItem fills it and MatchIndexEntry
// reads it from there, so the read has to come first.
uint32_t ItemRecord(uint32_t index) { return index + offsetof(NameIndex, item); }
uint32_t NodeRecord(uint32_t index) { return index + offsetof(NameIndex, node); }

// Without a table the count is 0, so no link passes InRange and no column of a missing table is
// read.
uint32_t NodeCount(const NameIndex& x) { return x.node_table != 0u ? GetRowCount(x.node_table) : 0u; }
uint32_t ItemCount(const NameIndex& x) { return x.item_table != 0u ? GetRowCount(x.item_table) : 0u; }
uint32_t GroupCount(const NameIndex& x) { return UsableRowCount(x.group_table, x.group_count); }
// The steps a walk through the table may take before it has come round: a
// table may claim any number of rows that take no bytes of its image.
uint32_t NodeSteps(const NameIndex& x) { return x.node_table != 0u ? GetDistinctRowCount(x.node_table) : 0u; }
uint32_t ItemSteps(const NameIndex& x) { return x.item_table != 0u ? GetDistinctRowCount(x.item_table) : 0u; }

// A walk that has come round in a damaged table: reported with the index
// and the rows the table claims, and ended as absent.
bool CameRound(uint32_t index, uint32_t table) {
  ReportEngineErrorWithTwoValues(kReportError, kTextPackageIndexCameRound.address(), index, GetRowCount(table));
  return true;
}
// Compared in 64 bits: a negative link fails, and a count above INT32_MAX is not mistaken for a
// negative one.
bool InRange(int64_t link, uint32_t count) { return link >= 0 && link < int64_t{count}; }

// Widened before negating, since INT32_MIN has no positive 32-bit counterpart; here it gives
// 2147483648, which a range check can then judge.
int64_t Magnitude(int32_t link) { return link < 0 ? -int64_t{link} : int64_t{link}; }

// A search over a damaged index ends as absent.
constexpr int32_t kAbsent = -1;

// Rounds up to a multiple of the alignment, with 0 acting as 1: position 10 at alignment 8 gives
// (10 + 7) / 8 * 8 = 16. The sum is taken in 64 bits so a position near the top of the range does
// not wrap before the division.
uint32_t RoundUp(uint32_t position, uint32_t alignment) {
  const uint64_t a = std::max(alignment, 1u);
  return static_cast<uint32_t>((uint64_t{position} + a - 1) / a * a);
}

// The component is a stretch of a longer path without its own terminator, so the length is
// compared before the characters. A name of 0 equals an empty component.
bool NameEquals(uint32_t name, const char* component, size_t length) {
  if (name == 0u) return length == 0;
  const char* text = GuestRecord<const char>(name);
  if (std::strlen(text) != length) return false;
  for (size_t k = 0; k < length; ++k) {
    if (CompareFoldedChars(text[k], component[k]) != 0) return false;
  }
  return true;
}

// The directory row of an item's row link, or -1 when the index's directory
// has no such row.
int64_t ItemRow(const NameIndex& x, int32_t row_link) {
  const int64_t row = Magnitude(row_link);
  if (x.directory == 0u) return -1;
  const PackageDirectoryRef& ref = *GuestRecord<PackageDirectoryRef>(x.directory);
  return InRange(row, UsableRowCount(ref.table, ref.row_count)) ? row : -1;
}

// The record is cleared first because the answer of the row read is not looked at here.
PackageEntryInfo ReadRow(const NameIndex& x, int64_t row) {
  GuestStackScratch info(sizeof(PackageEntryInfo));
  std::memset(info.as<uint8_t>(), 0, sizeof(PackageEntryInfo));
  ReadPackageDirectoryRow(x.directory, info.address(), static_cast<uint32_t>(row));
  return *info.as<PackageEntryInfo>();
}

// The walk of one directory's entries: each matched or skipped entry is
// handed to the matcher with the record slot and row link of the call
// before it.
struct Walk {
  uint32_t index;
  uint32_t query;
  uint32_t mode;
  // -1 takes items of any group. The group alignment is then -1 as well, which makes
  // MatchIndexEntry look up the alignment of the item's own group.
  int32_t group_row;
  int32_t group_alignment;
  int32_t matches = 0;
  uint32_t previous = 0;
  int32_t previous_row = 0;
  int32_t largest_alignment = 0;
};

// kStop ends the search with a match that settles it; kAbsent ends it as -1, even when earlier
// entries had matched.
enum class Step { kGoOn, kStop, kAbsent };

// Filters the current item by group, then matches it into the result slot that the match count
// selects. With 2 matches so far, the slot lies 2 * 24 = 48 bytes into the results.
Step MatchItem(Walk& w) {
  NameIndex& x = Index(w.index);
  const NameIndexQuery& q = *GuestRecord<NameIndexQuery>(w.query);
  if (w.group_row >= 0 && x.item.group != static_cast<uint32_t>(w.group_row)) return Step::kGoOn;
  // MatchIndexEntry returns without writing the alignment when the row link is bad, so that case
  // has to end here, before the alignment word is read.
  if (ItemRow(x, x.item.row) < 0) return Step::kAbsent;
  // A full result array makes the whole search answer -1 as soon as another item of the wanted
  // group turns up, before that item is matched.
  if (q.results != 0u && w.matches >= q.capacity) return Step::kAbsent;
  const uint32_t slot = q.results != 0u ? q.results + static_cast<uint32_t>(w.matches) * sizeof(NameIndexResult) : 0u;
  GuestStackScratch alignment(4);
  const uint32_t result =
      MatchIndexEntry(w.index, slot, w.previous, w.previous_row, w.query, alignment.address(), w.group_alignment,
                      w.mode);
  w.largest_alignment = std::max(w.largest_alignment, int32_t{*alignment.as<be_i32>()});
  // Set for skipped entries too. As the match count stays put after a skip, the next entry is
  // written over the same slot, and previous then equals that slot.
  if (q.results != 0u) {
    w.previous = slot;
    w.previous_row = x.item.row;
  }
  // A settling match is not added to the count; SearchNameIndex answers 1 for it.
  if (result == 2u) return Step::kStop;
  if (result != 0u) ++w.matches;
  return Step::kGoOn;
}

// The entries listed from item slot `start` on: slots follow one another
// while their next link is above 0, each naming a chain of items.
Step WalkItems(Walk& w, int32_t start) {
  // A reference into guest memory, so x.item shows the new item after each ReadIndexItem below.
  const NameIndex& x = Index(w.index);
  const uint32_t items = ItemCount(x);
  const uint32_t steps = ItemSteps(x);
  for (int64_t slot = start;; ++slot) {
    if (!InRange(slot, items)) return Step::kAbsent;
    if (slot - start >= int64_t{steps} && CameRound(w.index, x.item_table)) return Step::kAbsent;
    ReadIndexItem(w.index, ItemRecord(w.index), static_cast<int32_t>(slot));
    if (x.item.next <= 0) return Step::kGoOn;
    // A slot holds its chain's first item as a negated link. If slot 5 has next 1 and row -12,
    // item 12 comes first, then the items its next links name until one is 0 or below; slot 6
    // follows. A positive row gives a negative item here and ends as absent.
    int64_t item = -int64_t{x.item.row};
    for (uint32_t guard = 0;; ++guard) {
      if (!InRange(item, items)) return Step::kAbsent;
      if (guard >= steps && CameRound(w.index, x.item_table)) return Step::kAbsent;
      ReadIndexItem(w.index, ItemRecord(w.index), static_cast<int32_t>(item));
      const int32_t next = x.item.next;
      const Step step = MatchItem(w);
      if (step != Step::kGoOn) return step;
      if (next <= 0) break;
      item = next;
    }
    ReadIndexItem(w.index, ItemRecord(w.index), static_cast<int32_t>(slot));
  }
}

}  // namespace

// The base is where the running layout position starts, and it is also added to file offsets in
// the file-position mode. It stays in the index until set again, so set it before a search.
void SetNameIndexPositionBase(uint32_t index, uint32_t value) { Index(index).position_base = value; }

// A node out of range is stored as all zeros, so callers see no name, no sibling and item slot 0
// as the child. Callers that must tell this from a real node check the range beforehand.
void ReadIndexNode(uint32_t index, uint32_t node_record, int32_t node) {
  const NameIndex& x = Index(index);
  NameIndexNode n{};
  if (InRange(node, NodeCount(x))) {
    const auto row = static_cast<uint32_t>(node);
    n.name = GetColumnStringByName(x.node_table, row, kColumnNameName.address());
    n.sibling = static_cast<int32_t>(GetColumnU32(x.node_table, row, 1));
    n.child = static_cast<int32_t>(GetColumnU32(x.node_table, row, 2));
  }
  *GuestRecord<NameIndexNode>(node_record) = n;
}

// As with nodes, an item out of range reads as zeros; its next link of 0 then looks like the end
// of a list.
void ReadIndexItem(uint32_t index, uint32_t item_record, int32_t item) {
  const NameIndex& x = Index(index);
  NameIndexItem i{};
  if (InRange(item, ItemCount(x))) {
    const auto row = static_cast<uint32_t>(item);
    i.group = GetColumnU16(x.item_table, row, 0);
    i.next = static_cast<int32_t>(GetColumnU32(x.item_table, row, 1));
    i.row = static_cast<int32_t>(GetColumnU32(x.item_table, row, 2));
    i.value = GetColumnU32(x.item_table, row, 3);
  }
  *GuestRecord<NameIndexItem>(item_record) = i;
}

uint32_t GetIndexGroupInfo(uint32_t index, uint32_t name_out, uint32_t alignment_out, int32_t row) {
  const NameIndex& x = Index(index);
  const bool valid = InRange(row, GroupCount(x));
  // Converted before the check, but used only when the row is valid.
  const auto r = static_cast<uint32_t>(row);
  if (name_out != 0u)
    *GuestRecord<be_u32>(name_out) = valid ? GetColumnStringByName(x.group_table, r, kColumnNameGroup.address()) : 0u;
  if (alignment_out != 0u)
    *GuestRecord<be_i32>(alignment_out) =
        valid ? int32_t{GetColumnU16ByName(x.group_table, r, kColumnNameAlign.address())} : 0;
  return valid ? 1u : 0u;
}

// On success the outputs hold the row and an alignment of at least 1, or -1 and -1 for a name of
// 0, meaning any group. When the name is not found, 0 is returned and the outputs are left
// untouched.
uint32_t FindIndexGroup(uint32_t index, uint32_t name, uint32_t row_out, uint32_t alignment_out) {
  const auto put = [&](int32_t row, int32_t alignment) {
    if (row_out != 0u) *GuestRecord<be_i32>(row_out) = row;
    if (alignment_out != 0u) *GuestRecord<be_i32>(alignment_out) = alignment;
  };
  if (name == 0u) {
    put(-1, -1);
    return 1u;
  }
  const NameIndex& x = Index(index);
  const char* wanted = GuestRecord<const char>(name);
  const size_t length = std::strlen(wanted);
  // A constant name column reads alike in every row: row 0 answers for all.
  const uint32_t count = GroupCount(x);
  const bool alike =
      count != 0u && ColumnReadsAlike(x.group_table, FindColumnByName(x.group_table, kColumnNameGroup.address()));
  for (uint32_t row = 0; row < (alike ? std::min(count, 1u) : count); ++row) {
    if (!NameEquals(GetColumnStringByName(x.group_table, row, kColumnNameGroup.address()), wanted, length)) continue;
    const int32_t alignment = GetColumnU16ByName(x.group_table, row, kColumnNameAlign.address());
    put(static_cast<int32_t>(row), alignment != 0 ? alignment : 1);
    return 1u;
  }
  return 0u;
}

// Follows the path one component at a time and returns the node reached, or -1; a missing or empty
// path gives the root, node 0. For "music/intro" with root child -1, node 1 is compared with
// "music", then its siblings. If node 4 matches and has child -7, the search for "intro" starts at
// node 7.
int32_t WalkIndexPath(uint32_t index, uint32_t node_record, uint32_t path) {
  if (path == 0u || *GuestRecord<char>(path) == 0) return 0;
  const NameIndex& x = Index(index);
  const uint32_t nodes = NodeCount(x);
  const uint32_t steps = NodeSteps(x);
  if (nodes == 0u) return kAbsent;
  ReadIndexNode(index, node_record, 0);
  // Refers to the caller's record, so each ReadIndexNode in the loop changes what n.name,
  // n.sibling and n.child give.
  const NameIndexNode& n = *GuestRecord<NameIndexNode>(node_record);
  int32_t link = n.child;
  const char* p = GuestRecord<const char>(path);
  if (*p == '/') ++p;
  while (true) {
    const char* end = std::strchr(p, '/');
    const size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (link >= 0) return kAbsent;
    int64_t node = -int64_t{link};
    for (uint32_t guard = 0;; ++guard) {
      if (!InRange(node, nodes)) return kAbsent;
      if (guard >= steps && CameRound(index, x.node_table)) return kAbsent;
      ReadIndexNode(index, node_record, static_cast<int32_t>(node));
      if (NameEquals(n.name, p, length)) break;
      // A sibling link above 0 names the next node of the same level; 0 or below ends the level.
      if (n.sibling <= 0) return kAbsent;
      node = n.sibling;
    }
    // This node lists items and has no child nodes, so the walk ends here and whatever is left of
    // the path is not compared.
    if (n.child >= 0) return static_cast<int32_t>(node);
    link = n.child;
    p += length;
    // The separator is skipped before the end is tested, so "music/" leads to the same node as
    // "music".
    if (*p == '/') ++p;
    if (*p == 0) return static_cast<int32_t>(node);
  }
}

// Returns the node to visit next and hands out the child link of the one just read. For the
// caller, 0 or -1 means the items handed out are still to be walked and then the walk is over; -2
// ends it at once. From start 3 with child -5, node 5 comes first; its sibling 6 follows, and node
// 6 with items and sibling -3 answers -1.
int32_t NextIndexNode(uint32_t index, int32_t node, uint32_t item_start_out) {
  NameIndex& x = Index(index);
  ReadIndexNode(index, NodeRecord(index), node);
  const int32_t child = x.node.child;
  const int32_t sibling = x.node.sibling;
  const int64_t start = x.start_node;
  if (item_start_out != 0u) *GuestRecord<be_i32>(item_start_out) = child;
  // Zero is left out because with the root as start the negated start is 0 too, while a child of 0
  // is item slot 0.
  if (child != 0 && child == -start) return -2;
  // The start has no child nodes, so its own items are all there is to walk, and its siblings lie
  // outside the directory.
  if (x.start_has_children == 0u) return -1;
  if (sibling < 0 && sibling == -start) return child >= 0 ? -1 : -2;
  // last_link holds the child link taken last. Meeting a node whose child link equals it means
  // that its children were just visited, so the walk moves on to the sibling instead of going down
  // again.
  if (child < 0 && child != x.last_link) {
    x.last_link = child;
    // A link of INT32_MIN would give 2147483648, one more than the return type holds, so it is
    // capped.
    return static_cast<int32_t>(std::min<int64_t>(-int64_t{child}, INT32_MAX));
  }
  if (child < 0) x.last_link = sibling > 0 ? -sibling : sibling;
  return static_cast<int32_t>(std::min<int64_t>(Magnitude(sibling), INT32_MAX));
}

uint32_t MatchIndexEntry(uint32_t index, uint32_t record, uint32_t previous, int32_t previous_row, uint32_t query,
                         uint32_t alignment_out, int32_t group_alignment, uint32_t mode) {
  NameIndex& x = Index(index);
  const NameIndexQuery& q = *GuestRecord<NameIndexQuery>(query);
  const int64_t row = ItemRow(x, x.item.row);
  if (row < 0) return 0u;
  const PackageEntryInfo entry = ReadRow(x, row);
  uint32_t result = 0;
  // With a path or an ID to look for, a match answers 2 and ends the search. A path query without
  // a text answers 1 for each entry, so they are all collected. Any other kind matches nothing.
  if (q.kind == kNameQueryByPath) {
    result = q.match_text == 0u ? 1u : (ComparePathWithEntry(q.match_text, entry.dir_text, entry.file_text) == 0 ? 2u : 0u);
  } else if (q.kind == kNameQueryById) {
    result = entry.id == q.wanted_id ? 2u : 0u;
  }
  // A fixed alignment above 0 overrides the groups. Otherwise the caller's group alignment
  // applies, and -1 there stands for the alignment of the item's own group.
  int32_t alignment = x.fixed_alignment > 0 ? int32_t{x.fixed_alignment} : group_alignment;
  if (x.fixed_alignment <= 0 && group_alignment == -1) {
    GuestStackScratch group(4);
    GetIndexGroupInfo(index, 0u, group.address(), x.item.group);
    alignment = *group.as<be_i32>();
  }
  if (alignment_out != 0u) *GuestRecord<be_i32>(alignment_out) = alignment;
  const uint32_t layout = RoundUp(x.running_position, static_cast<uint32_t>(alignment));
  // The record is written even when the entry does not match; the return value tells the caller
  // whether to keep the slot.
  if (record != 0u) {
    const uint32_t position = mode == kNameIndexFilePositions
                                  ? x.position_base + static_cast<uint32_t>(uint64_t{entry.offset})
                                  : layout;
    // The previous slot may be this one when the call before skipped its
    // entry, so its position is taken before this entry is stored.
    const int64_t before_row = previous != 0u ? ItemRow(x, previous_row) : -1;
    const uint32_t before_position = previous != 0u ? uint32_t{GuestRecord<NameIndexResult>(previous)->position} : 0u;
    *GuestRecord<NameIndexResult>(record) = {entry.dir_text,  entry.file_text, entry.extracted_size,
                                             position,        static_cast<uint32_t>(row),
                                             entry.id & 0xFFFFu};
    if (before_row >= 0) {
      const PackageEntryInfo before = ReadRow(x, before_row);
      const bool unpacked = entry.stored_size == entry.extracted_size && before.stored_size == before.extracted_size;
      // Both entries must be stored unpacked, and their distance in the file must equal the
      // distance between their positions. Offsets 100 and 148 with positions 0 and 48 are 48 apart
      // both ways, so the earlier record is marked.
      if (unpacked && uint64_t{entry.offset} - uint64_t{before.offset} == uint64_t{position - before_position})
        GuestRecord<NameIndexResult>(previous)->row |= kResultFollowedDirectly;
    }
  }
  // Skipped entries take up layout space as well. From position 10 with alignment 8 and size 20,
  // the entry sits at 16 and the next one starts from 36.
  x.running_position = layout + entry.extracted_size;
  return result;
}

// Answers the number of matches, 1 when a match settled the search, 0 when nothing matched and -1
// when the group or directory is missing, the results are full or a link is bad.
int32_t SearchNameIndex(uint32_t index, uint32_t query, uint32_t mode) {
  NameIndex& x = Index(index);
  const NameIndexQuery& q = *GuestRecord<NameIndexQuery>(query);
  if (x.node_table == 0u) return kAbsent;
  GuestStackScratch group(8);
  const uint32_t row_word = group.address();
  const uint32_t alignment_word = group.address() + 4;
  if (FindIndexGroup(index, q.group_name, row_word, alignment_word) == 0u) return kAbsent;
  const int32_t start = WalkIndexPath(index, NodeRecord(index), q.directory_path);
  if (start < 0) return kAbsent;
  const uint32_t nodes = NodeCount(x);
  // An empty path gives node 0 without looking at the table, so a table with no rows is caught
  // here.
  if (!InRange(start, nodes)) return kAbsent;
  x.start_node = start;
  // The start is 0 or above and links to child nodes are negative, so the first step down is not
  // taken for a return.
  x.last_link = start;
  ReadIndexNode(index, NodeRecord(index), start);
  x.start_has_children = x.node.child < 0 ? 1u : 0u;
  x.running_position = x.position_base;
  Walk w{index, query, mode, *GuestRecord<be_i32>(row_word), *GuestRecord<be_i32>(alignment_word)};
  GuestStackScratch item_start(4);
  int32_t node = NextIndexNode(index, start, item_start.address());
  if (node < -1) return 0;
  // Each node is reached at most twice, going down and coming back.
  for (uint32_t visits = 0;; ++visits) {
    const int32_t first_item = *item_start.as<be_i32>();
    // A negative value is a link to child nodes, so this node lists no items itself.
    if (first_item >= 0) {
      const Step step = WalkItems(w, first_item);
      if (step == Step::kStop) return 1;
      if (step == Step::kAbsent) return kAbsent;
    }
    // Tested after the items are walked, because the last node's items are handed out together
    // with the end mark.
    if (node <= 0) break;
    if (!InRange(node, nodes)) return kAbsent;
    if (visits > 2 * uint64_t{NodeSteps(x)} && CameRound(index, x.node_table)) return kAbsent;
    node = NextIndexNode(index, node, item_start.address());
    if (node < -1) break;
  }
  // Reached only when the walk ran to its end: running_position then covers the entries laid out
  // plus one largest alignment. A search that stopped at a match leaves this out.
  if (w.largest_alignment > 0) x.running_position += static_cast<uint32_t>(w.largest_alignment);
  return w.matches;
}

namespace {

// Searches the package's name index for one entry and answers its row.
int64_t SearchForOne(uint32_t package, uint32_t path, uint32_t group, uint32_t match_text, uint32_t id,
                     uint16_t kind) {
  // The index is embedded in the package record, so its address is the package's plus a fixed
  // offset.
  const uint32_t index = package + offsetof(SoundPackage, name_index);
  GuestStackScratch scratch(sizeof(NameIndexQuery) + sizeof(NameIndexResult));
  const uint32_t result = scratch.address() + sizeof(NameIndexQuery);
  std::memset(GuestRecord<uint8_t>(result), 0, sizeof(NameIndexResult));
  *scratch.as<NameIndexQuery>() = {path, group, match_text, result, 1, static_cast<uint16_t>(id), kind};
  SetNameIndexPositionBase(index, 0u);
  // With room for one result, a query that has neither path text nor ID to settle it succeeds only
  // if the directory holds exactly one entry of the group: a second one finds the results full and
  // gives -1.
  if (SearchNameIndex(index, scratch.address(), kNameIndexFilePositions) <= 0) return -1;
  // The mask removes the follow mark, which shares the word with the row number.
  return GuestRecord<NameIndexResult>(result)->row & kResultRowMask;
}

// The location is cleared before anything can fail, so a miss leaves zeros in it and returns 0.
// The package is read only for a row of 0 or above, which lets callers pass package 0 together
// with row -1.
uint64_t LocateRow(uint32_t package, int64_t row, uint32_t location) {
  if (location != 0u) std::memset(GuestRecord<uint8_t>(location), 0, sizeof(PackageEntryLocation));
  if (row < 0) return 0u;
  const SoundPackage& p = *GuestRecord<SoundPackage>(package);
  GuestStackScratch info(sizeof(PackageEntryInfo));
  if (ReadPackageDirectoryRow(p.name_index.directory, info.address(), static_cast<uint32_t>(row)) == 0u) return 0u;
  const PackageEntryInfo& e = *info.as<PackageEntryInfo>();
  // Rows hold offsets relative to the package: 0x800 in a package at position 0x2000 gives 0x2800.
  const uint64_t offset = e.offset + p.position;
  if (location != 0u) *GuestRecord<PackageEntryLocation>(location) = {e.stored_size, e.extracted_size, offset};
  return offset;
}

}  // namespace

uint64_t FindPackageEntryByIdInPath(uint32_t package, uint32_t path, uint32_t group, uint32_t id, uint32_t location) {
  const SoundPackage* p = package != 0u ? GuestRecord<SoundPackage>(package) : nullptr;
  // The tests run in this order so that the record is not touched when the package is 0. A package
  // without an ID index is answered as not found before any search.
  if (p == nullptr || p->kind != kSoundPackageKind || p->header.id_index == 0u) return LocateRow(package, -1, location);
  return LocateRow(package, SearchForOne(package, path, group, 0u, id, kNameQueryById), location);
}

void FindPackageEntryByPathIndex(uint32_t package, uint32_t path, uint32_t group, uint32_t file_path,
                                 uint32_t location) {
  // There is no return value, so the location is the only answer; its zeros mean not found.
  const int64_t row = package != 0u ? SearchForOne(package, path, group, file_path, 0u, kNameQueryByPath) : -1;
  LocateRow(package, row, location);
}

std::span<const GuestFunctionDef> PackageNameIndexGuestFunctions() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(FindPackageEntryByIdInPath), GUEST_FUNCTION(FindPackageEntryByPathIndex),
      GUEST_FUNCTION(SearchNameIndex),            GUEST_FUNCTION(FindIndexGroup),
      GUEST_FUNCTION(WalkIndexPath),              GUEST_FUNCTION(NextIndexNode),
      GUEST_FUNCTION(SetNameIndexPositionBase),   GUEST_FUNCTION(MatchIndexEntry),
  };
  return functions;
}

}  // namespace korvend::soundengine
