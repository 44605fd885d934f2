/*
 * Checks that a little-endian model file holds what the in-place conversion and the compaction
 * rely on, and reports the first fault found. The walk goes from the header to each element, its
 * parts, their groups and the index values, with a window passed down to say where a part's bulk
 * data may lie. On the way it gathers the byte ranges of records, streams and names; the order and
 * overlap checks need the full set and so run last. Nothing is written to the block, and an offset
 * is read only once the record holding it is known to lie inside.
 */
#include "game/sprites/sprite_model_check.h"

#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_vertex_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace korvend::sprites {
namespace {

// Byte range [begin, end) of the block; 64-bit so that no sum wraps.
struct Range {
  uint64_t begin;
  uint64_t end;
};

// Where the bulk data of one part may lie: after its groups, before the
// next part's groups (or the element's materials).
struct BulkWindow {
  uint64_t begin;
  uint64_t end;
};

// One checker serves one file, since the verdict and the gathered ranges are not reset between
// runs.
class ModelChecker {
 public:
  ModelChecker(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

  SpriteModelVerdict Run() {
    CheckFile();
    return verdict_;
  }

 private:
  bool failed() const { return !verdict_.ok(); }

  // Keeps the first message only. It returns false so that a failing check can report and leave in
  // one statement.
  bool Fail(std::string check) {
    if (!failed()) verdict_.check = std::move(check);
    return false;
  }

  // Put together byte by byte, so neither the host's byte order nor the alignment of the block
  // matters. There is no bounds test here: the caller must have passed the range through Inside
  // first.
  uint32_t Word(uint64_t offset) const {
    const uint8_t* b = bytes_ + offset;
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  uint32_t Half(uint64_t offset) const { return uint32_t{bytes_[offset]} | uint32_t{bytes_[offset + 1]} << 8; }

  // `count` items of `width` bytes at `offset`, aligned to `align`, inside the block.
  bool Inside(const char* what, uint64_t offset, uint64_t count, uint64_t width, uint64_t align) {
    uint64_t length = count * width;  // count and width are below 2^32 each
    if (offset % align != 0) return Fail(fmt::format("{} at offset 0x{:X} is not {}-byte aligned", what, offset, align));
    // Testing the offset first keeps size_ - offset from wrapping. In a 100-byte block, 2 items of
    // 4 bytes at offset 96 need 8 bytes where 4 are left, so they fail.
    if (offset > size_ || length > size_ - offset) {
      return Fail(fmt::format("{} at offset 0x{:X} ({} x {} bytes) passes the end of the {}-byte block", what, offset,
                              count, width, size_));
    }
    return true;
  }

  // A converted range: inside, and later checked against every other.
  bool Converted(const char* what, uint64_t offset, uint64_t count, uint64_t width, uint64_t align) {
    if (!Inside(what, offset, count, width, align)) return false;
    // An empty range shares no bytes with anything, yet one lying inside another range would fail
    // the comparison of neighbours in CheckOverlaps, so it is left out.
    if (count != 0) converted_.push_back({offset, offset + count * width});
    return true;
  }

  // An empty range passes even at the window's very end. Callers give begin and end the same value
  // to test only where something starts.
  bool InWindow(std::string_view what, uint64_t begin, uint64_t end, const BulkWindow& window) {
    if (begin < window.begin || end > window.end) {
      return Fail(fmt::format("{} at offset 0x{:X} lies outside its part's bulk data 0x{:X}..0x{:X}", what, begin,
                              window.begin, window.end));
    }
    return true;
  }

  void CheckFile() {
    if (size_ < sizeof(SpriteModelHeader)) {
      Fail(fmt::format("block of {} bytes is shorter than the model header", size_));
      return;
    }
    uint32_t version = Word(0);
    if (version != kSpriteModelVersion) {
      Fail(fmt::format("version {} is not {}", version, kSpriteModelVersion));
      return;
    }
    count_ = Word(4);
    // An element id keeps the index in its low 16 bits, so this limit lets every element be
    // reached by an id.
    if (count_ > kSpriteModelMaxElements) {
      Fail(fmt::format("element count {} is above {}", count_, kSpriteModelMaxElements));
      return;
    }
    element_table_ = Word(12);
    name_table_ = Word(16);
    // The header counts as converted too, so a table or record laid over it fails as an overlap.
    converted_.push_back({0, sizeof(SpriteModelHeader)});
    if (!Converted("element table", element_table_, count_, 4, 4)) return;
    if (!Converted("name table", name_table_, count_, 4, 4)) return;
    std::vector<Range> extents;
    for (uint32_t i = 0; i < count_; ++i) {
      // Set before the checks so that a failure names its element; it goes back to -1 for the
      // checks on the whole file.
      verdict_.element = static_cast<int32_t>(i);
      Range extent{};
      if (!CheckElement(Word(element_table_ + 4ull * i), extent)) return;
      if (!CheckName(Word(name_table_ + 4ull * i))) return;
      extents.push_back(extent);
    }
    verdict_.element = -1;
    if (!CheckFileOrder(extents)) return;
    CheckOverlaps();
  }

  // Inside leaves at least one byte to search, and the search stops at the end of the block. The
  // range kept includes the terminating zero.
  bool CheckName(uint32_t name) {
    if (!Inside("name", name, 1, 1, 1)) return false;
    const void* end = std::memchr(bytes_ + name, 0, size_ - name);
    if (end == nullptr) return Fail(fmt::format("name at offset 0x{:X} is not terminated inside the block", name));
    names_.push_back({name, static_cast<uint64_t>(static_cast<const uint8_t*>(end) - bytes_) + 1});
    return true;
  }

  // The header and element table before the first element; every name and
  // the name table after the last one (they move as one block); element
  // extents apart.
  bool CheckFileOrder(std::vector<Range>& extents) {
    // The front() and back() calls below need at least one element.
    if (count_ == 0) return true;
    // The table may list its elements in any order. Sorted by address, each needs comparing only
    // with the one before it.
    std::sort(extents.begin(), extents.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < extents.size(); ++i) {
      if (extents[i].begin < extents[i - 1].end) {
        return Fail(fmt::format("elements at offsets 0x{:X} and 0x{:X} overlap", extents[i - 1].begin, extents[i].begin));
      }
    }
    uint64_t table_end = uint64_t{element_table_} + 4ull * count_;
    if (table_end > extents.front().begin) {
      return Fail(fmt::format("element table ends at 0x{:X}, after the first element at 0x{:X}", table_end,
                              extents.front().begin));
    }
    // names_ is not sorted, so its front is the name of table entry 0. The compaction moves
    // everything from that point to the block's end; a name or name table below it would stay
    // behind while its offset was lowered.
    uint64_t names_begin = names_.front().begin;
    if (names_begin < extents.back().end) {
      return Fail(fmt::format("first element's name at 0x{:X} lies before the end of the last element at 0x{:X}",
                              names_begin, extents.back().end));
    }
    if (name_table_ < names_begin) {
      return Fail(fmt::format("name table at 0x{:X} lies before the first element's name at 0x{:X}", name_table_,
                              names_begin));
    }
    for (const Range& name : names_) {
      if (name.begin < names_begin) {
        return Fail(fmt::format("name at 0x{:X} lies before the first element's name at 0x{:X}", name.begin,
                                names_begin));
      }
    }
    return true;
  }

  // Bytes shared by two converted ranges would be swapped twice, and a name sharing bytes with one
  // would have its characters reordered. Names are not compared with each other, so two elements
  // may use the same one.
  bool CheckOverlaps() {
    std::sort(converted_.begin(), converted_.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < converted_.size(); ++i) {
      if (converted_[i].begin < converted_[i - 1].end) {
        return Fail(fmt::format("converted data at offsets 0x{:X} and 0x{:X} overlap", converted_[i - 1].begin,
                                converted_[i].begin));
      }
    }
    for (const Range& name : names_) {
      // Finds the first range that begins at or after the name's end. Only the one before it can
      // overlap, since sorted ranges that are apart also end in order. A name at 0x5C..0x64
      // against a range 0x40..0x60 fails, because 0x60 is above 0x5C.
      auto next = std::lower_bound(converted_.begin(), converted_.end(), name.end,
                                   [](const Range& r, uint64_t end) { return r.begin < end; });
      if (next != converted_.begin() && std::prev(next)->end > name.begin) {
        return Fail(fmt::format("name at offset 0x{:X} shares bytes with converted data at 0x{:X}", name.begin,
                                std::prev(next)->begin));
      }
    }
    return true;
  }

  // Walks the element front to back with `cursor`, the lowest place where the next piece may
  // begin. Offsets inside an element count from its own start, and `extent` receives the bytes
  // from its head to the end of its last records.
  bool CheckElement(uint32_t element, Range& extent) {
    if (!Converted("element", element, 1, sizeof(SpriteElement), 4)) return false;
    uint64_t e = element;
    uint32_t part_count = Word(e + 24);
    uint32_t parts = Word(e + 28);
    uint32_t material_count = Word(e + 32);
    uint32_t materials = Word(e + 36);
    uint32_t aux_count = Word(e + 40);
    uint32_t aux = Word(e + 44);
    // The materials mark where the last part's bulk data ends.
    if (materials == 0) return Fail("element has no material offset");
    uint64_t cursor = e + sizeof(SpriteElement);
    // With both at 0 the element has no parts. A count without an offset fails the next test, as 0
    // is less than the size of the head.
    if (parts != 0 || part_count != 0) {
      if (parts < sizeof(SpriteElement)) return Fail(fmt::format("parts at element offset {} overlap the head", parts));
      if (!Converted("parts", e + parts, part_count, sizeof(SpritePart), 4)) return false;
      cursor = e + parts + uint64_t{part_count} * sizeof(SpritePart);
    }
    for (uint32_t j = 0; j < part_count; ++j) {
      uint64_t part = e + parts + uint64_t{j} * sizeof(SpritePart);
      // Reading the next part's group offset ahead is allowed because the whole part array was
      // checked above. The value itself is still unchecked; CheckPart refuses it when it lies
      // before the end of this part's groups.
      uint64_t boundary = j + 1 < part_count ? e + Word(part + sizeof(SpritePart) + 24) : e + materials;
      if (!CheckPart(e, part, j, cursor, boundary)) return false;
      cursor = boundary;
    }
    uint64_t m = e + materials;
    // After a part, the cursor is the materials' own address, so this can fail only for an element
    // without parts.
    if (m < cursor) return Fail(fmt::format("materials at 0x{:X} lie before the end of the parts at 0x{:X}", m, cursor));
    if (!Converted("materials", m, material_count, sizeof(SpriteMaterial), 4)) return false;
    uint64_t end = m + uint64_t{material_count} * sizeof(SpriteMaterial);
    if (aux_count != 0 && aux == 0) return Fail(fmt::format("{} auxiliary records without an offset", aux_count));
    if (aux != 0) {
      uint64_t a = e + aux;
      if (a < end) return Fail(fmt::format("auxiliary records at 0x{:X} lie before the end of the materials", a));
      if (!Converted("auxiliary records", a, aux_count, sizeof(SpriteAuxRecord), 4)) return false;
      // An offset without records does not lengthen the extent, which matches how ElementExtent
      // measures the element during compaction.
      if (aux_count != 0) end = a + uint64_t{aux_count} * sizeof(SpriteAuxRecord);
    }
    extent = {e, end};
    return true;
  }

  // Part j: its groups from `cursor` on, then its bulk data up to `boundary`.
  bool CheckPart(uint64_t e, uint64_t part, uint32_t j, uint64_t cursor, uint64_t boundary) {
    uint32_t group_count = Word(part + 20);
    uint32_t groups = Word(part + 24);
    uint32_t format = Word(part + 28);
    uint32_t vertex_size = Word(part + 32);
    uint32_t vertex_count = Word(part + 36);
    if (groups == 0) return Fail(fmt::format("part {} has no group offset", j));
    uint64_t g = e + groups;
    // For every part after the first, g equals the cursor, because its group offset was the last
    // boundary. The test matters for the first part, whose groups must follow the part array.
    if (g < cursor) return Fail(fmt::format("part {}'s groups at 0x{:X} lie before 0x{:X}", j, g, cursor));
    if (!Converted("groups", g, group_count, sizeof(SpriteGroup), 4)) return false;
    BulkWindow window{g + uint64_t{group_count} * sizeof(SpriteGroup), boundary};
    if (window.begin > window.end) {
      return Fail(fmt::format("part {}'s groups end at 0x{:X}, after the next boundary 0x{:X}", j, window.begin,
                              window.end));
    }
    if (vertex_size != GetVertexFormatSize(format)) {
      return Fail(fmt::format("part {}'s vertex size {} is not the {} bytes of format 0x{:X}", j, vertex_size,
                              GetVertexFormatSize(format), format));
    }
    for (uint32_t k = 0; k < kSpriteStreamSlots; ++k) {
      uint32_t stream = Word(part + 40 + 4ull * k);
      if (stream == 0) continue;
      uint64_t s = e + stream;
      if (k >= kSpriteStreamKinds) {
        // Holds no kind, so nothing is converted; only where the bulk starts depends on it.
        if (!InWindow(fmt::format("stream slot {}", k), s, s, window)) return false;
        continue;
      }
      // The slot number is the stream's kind, and each component takes 4 bytes: 3 components over
      // 100 vertices make 1200 bytes.
      uint32_t width = 4 * SpriteKindComponents(k);
      if (!Converted("vertex stream", s, vertex_count, width, 4)) return false;
      if (!InWindow("vertex stream", s, s + uint64_t{vertex_count} * width, window)) return false;
    }
    for (uint32_t n = 0; n < group_count; ++n) {
      if (!CheckGroup(e, g + uint64_t{n} * sizeof(SpriteGroup), vertex_count, window)) return false;
    }
    return true;
  }

  bool CheckGroup(uint64_t e, uint64_t group, uint32_t vertex_count, const BulkWindow& window) {
    uint32_t extra = Word(group + 36);
    uint32_t type = Word(group + 48);
    uint32_t count = Word(group + 52);
    uint32_t indices = Word(group + 56);
    // Only the start of this data is tested here; no length goes into the check.
    if (extra != 0 && !InWindow("group data", e + extra, e + extra, window)) return false;
    if (type != kSpriteIndex16 && type != kSpriteIndex32) {
      // Left as it is; only its place matters to the compaction.
      return indices == 0 || InWindow("index data", e + indices, e + indices, window);
    }
    // A group may be empty, but an offset with a count of 0 still has its alignment and place
    // checked below.
    if (count == 0 && indices == 0) return true;
    if (indices == 0) return Fail(fmt::format("group of {} indices has no index data", count));
    uint64_t i = e + indices;
    uint32_t width = type == kSpriteIndex16 ? 2 : 4;
    // The width serves as the alignment too: 16-bit indices start at even offsets, 32-bit ones at
    // multiples of 4.
    if (!Converted("index data", i, count, width, width)) return false;
    if (!InWindow("index data", i, i + uint64_t{count} * width, window)) return false;
    for (uint32_t n = 0; n < count; ++n) {
      uint32_t index = width == 2 ? Half(i + 2ull * n) : Word(i + 4ull * n);
      // With 100 vertices the highest index allowed is 99; a part without vertices allows no index
      // at all.
      if (index >= vertex_count) {
        return Fail(fmt::format("index {} at 0x{:X} is not below the vertex count {}", index, i + uint64_t{width} * n,
                                vertex_count));
      }
    }
    return true;
  }

  // Borrowed from the caller, and must stay valid while the checker runs.
  const uint8_t* bytes_;
  uint32_t size_;
  uint32_t count_ = 0;
  uint32_t element_table_ = 0;
  uint32_t name_table_ = 0;
  // Filled by Converted in the order of the walk, then sorted by CheckOverlaps.
  std::vector<Range> converted_;
  // Kept in table order, which CheckFileOrder needs to find the first element's name.
  std::vector<Range> names_;
  SpriteModelVerdict verdict_;
};

}  // namespace

SpriteModelVerdict CheckSpriteModelFile(const uint8_t* bytes, uint32_t size) { return ModelChecker(bytes, size).Run(); }

}  // namespace korvend::sprites
