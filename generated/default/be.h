/*
 * Wraps a number or enum so that it lies in memory as big-endian bytes yet is used like a plain T.
 * Reads go through get and writes through set, and the compound operators are a get followed by an
 * assignment. The run-time paths swap unconditionally, so they give big-endian storage on a
 * little-endian host only.
 */
#pragma once
// Big-endian fields of guest records. A field is stored as the guest stores it
// and swapped on every load and store, which compiles to a load plus a byte
// swap. Alignment is 1, so a record's layout is exactly its list of fields.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace korvend {

// Swapping twice gives the original back, so loads and stores share this function. Enums and
// floats recurse on an integer of their own size, and 0x11223344 becomes 0x44332211.
template <typename T>
constexpr T ByteSwap(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(ByteSwap(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    // The bit pattern is swapped, not the numeric value: 1.0f has the bits 0x3F800000 and yields
    // 0x0000803F.
    return std::bit_cast<T>(ByteSwap(std::bit_cast<Bits>(value)));
  } else if constexpr (sizeof(T) == 1) {
    return value;
  } else if constexpr (sizeof(T) == 2) {
    return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value)));
  } else if constexpr (sizeof(T) == 4) {
    return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value)));
  } else {
    static_assert(sizeof(T) == 8);
    return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(value)));
  }
}

template <typename T>
class be {
  static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "be<T> holds numbers and enums");
  static_assert(!std::is_same_v<T, bool>, "guest flags are bytes: use be<uint8_t>");

 public:
  using value_type = T;

  be() = default;
  constexpr be(T value) { set(value); }  // NOLINT: fields take plain values

  T get() const {
    T raw;
    // A field may sit at any address, so the bytes are copied out instead of being read through a
    // T pointer, which could be misaligned.
    std::memcpy(&raw, bytes_, sizeof(T));
    return ByteSwap(raw);
  }
  constexpr void set(T value) {
    if (std::is_constant_evaluated()) {
      // Image constants are built at compile time, where memcpy is not allowed.
      using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                   std::conditional_t<sizeof(T) == 2, uint16_t,
                   std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
      Bits bits = std::bit_cast<Bits>(value);
      // The most significant byte goes first: four-byte values shift by 24, 16, 8 and 0, so
      // 0x11223344 is laid down as 11 22 33 44 without a swap.
      for (size_t i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<unsigned char>(bits >> (8 * (sizeof(T) - 1 - i)));
      return;
    }
    T raw = ByteSwap(value);
    std::memcpy(bytes_, &raw, sizeof(T));
  }

  // `auto` on a field deduces be<T>, not T; writing float{field} forces the number.
  operator T() const { return get(); }  // NOLINT: reads like a plain field
  be& operator=(T value) {
    set(value);
    return *this;
  }

  // Small types are computed as int and cast back, so a be_u8 holding 250 stores 4 after adding
  // 10.
  be& operator+=(T v) { return *this = static_cast<T>(get() + v); }
  be& operator-=(T v) { return *this = static_cast<T>(get() - v); }
  be& operator*=(T v) { return *this = static_cast<T>(get() * v); }
  be& operator/=(T v) { return *this = static_cast<T>(get() / v); }
  be& operator|=(T v) requires std::is_integral_v<T> { return *this = static_cast<T>(get() | v); }
  be& operator&=(T v) requires std::is_integral_v<T> { return *this = static_cast<T>(get() & v); }
  be& operator^=(T v) requires std::is_integral_v<T> { return *this = static_cast<T>(get() ^ v); }
  be& operator<<=(int n) requires std::is_integral_v<T> { return *this = static_cast<T>(get() << n); }
  be& operator>>=(int n) requires std::is_integral_v<T> { return *this = static_cast<T>(get() >> n); }
  be& operator++() requires std::is_integral_v<T> { return *this += 1; }
  be& operator--() requires std::is_integral_v<T> { return *this -= 1; }
  // The postfix forms return the old value as a plain T, while the prefix forms return the field
  // itself.
  T operator++(int) requires std::is_integral_v<T> {
    T old = get();
    set(static_cast<T>(old + 1));
    return old;
  }
  T operator--(int) requires std::is_integral_v<T> {
    T old = get();
    set(static_cast<T>(old - 1));
    return old;
  }

 private:
  // The initialiser makes a default-constructed field read as zero.
  unsigned char bytes_[sizeof(T)] = {};
};

using be_u8 = be<uint8_t>;
using be_u16 = be<uint16_t>;
using be_u32 = be<uint32_t>;
using be_u64 = be<uint64_t>;
using be_i8 = be<int8_t>;
using be_i16 = be<int16_t>;
using be_i32 = be<int32_t>;
using be_i64 = be<int64_t>;
using be_f32 = be<float>;
using be_f64 = be<double>;

// Record offsets rest on a field having its number's size and no alignment padding, and copying
// records with memcpy rests on trivial copyability.
static_assert(sizeof(be_u32) == 4 && alignof(be_u32) == 1);
static_assert(std::is_trivially_copyable_v<be_f64> && std::is_standard_layout_v<be_f64>);

}  // namespace korvend
