/*
 * Expands a guest format text into a guest buffer, one character or conversion at a time. A
 * Formatter reads the text through its FormatReader; what follows a '%' is parsed into a Spec,
 * whose conversion letter picks a Convert method. That method draws its value from the argument
 * list and writes through Output, with Pad adding the spaces. Running out of room ends the loop
 * and makes the result -1, while a refused conversion is logged and formatting goes on after it.
 */
#include "platform/crt/formatting.h"

#include "platform/crt/invalid_parameter.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace korvend::crt {
namespace {

using vela::GuestMemory;

// Digits after the point beyond this add nothing a double can show, and a
// larger precision would only make the host format an unbounded text.
constexpr int32_t kMaxFloatPrecision = 512;
// Widths and precisions in the format text saturate here.
constexpr int32_t kMaxFieldNumber = 0x7FFFFFFF;

// The destination: stores the first `size` characters and notes when the
// text grows past them, which ends the formatting.
class Output {
 public:
  // A size of 0 leaves data_ null, which is never dereferenced: the first Put finds count_ equal
  // to size_ and fails.
  Output(uint32_t buffer, uint32_t size)
      : data_(size ? reinterpret_cast<char*>(GuestMemory::HostAddress(buffer)) : nullptr), size_(size) {}

  // Repeat and Write stop at the first false, so a width of two billion takes no more steps than
  // the buffer has room for.
  bool Put(char c) {
    if (count_ == size_) {
      overflowed_ = true;
      return false;
    }
    data_[count_++] = c;
    return true;
  }
  bool Repeat(char c, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      if (!Put(c)) return false;
    }
    return true;
  }
  bool Write(std::string_view text) {
    for (char c : text) {
      if (!Put(c)) return false;
    }
    return true;
  }

  bool overflowed() const { return overflowed_; }
  uint32_t count() const { return count_; }
  uint32_t room() const { return size_ - count_; }
  // A text that fills the buffer exactly gets no terminator: with size 4, "abc" is followed by a
  // zero and "abcd" is not.
  void Terminate() {
    if (count_ < size_) data_[count_] = 0;
  }

 private:
  char* data_;
  uint32_t size_;
  uint32_t count_ = 0;
  bool overflowed_ = false;
};

// kDefault means 32 bits and also covers a single 'l'; only "ll" and "I64" select 64 bits.
enum class Size { kDefault, kShort, kLongLong };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int32_t width = 0;
  // Kept apart from 0, which a bare '.' gives: -1 lets %f use 6 digits and %s read up to the
  // terminator.
  int32_t precision = -1;  // none
  Size size = Size::kDefault;
  char conversion = 0;
};

// Reads the format text byte by byte, never past its terminator.
class FormatReader {
 public:
  explicit FormatReader(uint32_t format) : text_(GuestMemory::HostAddress(format)) {}

  char Peek() const { return static_cast<char>(text_[offset_]); }
  // Stays on the terminator once it is reached, so further calls keep returning 0.
  char Next() { return Peek() ? static_cast<char>(text_[offset_++]) : 0; }
  bool Accept(char c) {
    // Refusing 0 keeps the offset from moving past the terminator.
    if (Peek() != c || c == 0) return false;
    ++offset_;
    return true;
  }
  // Returns 0 when no digit follows. Clamping at each step keeps the 64-bit product small, so a
  // long run of digits saturates instead of wrapping.
  int32_t Number() {
    int64_t value = 0;
    while (Peek() >= '0' && Peek() <= '9') value = std::min<int64_t>(value * 10 + (Next() - '0'), kMaxFieldNumber);
    return static_cast<int32_t>(value);
  }
  size_t offset() const { return offset_; }

 private:
  const uint8_t* text_;
  size_t offset_ = 0;
};

class Formatter {
 public:
  Formatter(uint32_t buffer, uint32_t size, uint32_t format, FormatArgs args)
      : out_(buffer, size), format_(format), args_(args) {}

  int32_t Run() {
    while (!out_.overflowed()) {
      char c = format_.Next();
      if (c == 0) break;
      if (c != '%') {
        out_.Put(c);
        continue;
      }
      // Offset of the '%' itself, which Next has just passed; log messages identify the conversion
      // by it.
      size_t at = format_.offset() - 1;
      Spec spec;
      if (ParseSpec(spec, at)) Convert(spec, at);
    }
    // Only a character that did not fit sets the overflow, so a text of exactly `size` characters
    // still succeeds.
    if (out_.overflowed()) return -1;
    out_.Terminate();
    return static_cast<int32_t>(out_.count());
  }

 private:
  // Fills `spec` from the text after a '%' at offset `at`; false when the
  // conversion is to write nothing.
  bool ParseSpec(Spec& spec, size_t at) {
    // Flags may come in any order and repeat. A leading '0' is taken as a flag, so "%08d" leaves 8
    // for the width.
    for (bool flag = true; flag;) {
      if (format_.Accept('-')) spec.left = true;
      else if (format_.Accept('+')) spec.plus = true;
      else if (format_.Accept(' ')) spec.space = true;
      else if (format_.Accept('#')) spec.alternate = true;
      else if (format_.Accept('0')) spec.zero = true;
      else flag = false;
    }
    bool arguments_ok = true;
    if (format_.Accept('*')) {
      int64_t width = 0;
      arguments_ok = TakeInteger(width, at);
      // A negative width argument means left alignment: -8 sets `left` and a width of 8. Negating
      // in 64 bits keeps the lowest 32-bit value from overflowing before the clamp.
      if (width < 0) spec.left = true;
      spec.width = static_cast<int32_t>(std::min<int64_t>(width < 0 ? -width : width, kMaxFieldNumber));
    } else {
      spec.width = format_.Number();
    }
    if (format_.Accept('.')) {
      if (format_.Accept('*')) {
        int64_t precision = 0;
        // TakeInteger stands first so that the precision argument is used up even when the width
        // has already failed. A negative precision then counts as none.
        arguments_ok = TakeInteger(precision, at) && arguments_ok;
        spec.precision = precision < 0 ? -1 : static_cast<int32_t>(std::min<int64_t>(precision, kMaxFieldNumber));
      } else {
        spec.precision = format_.Number();
      }
    }
    if (format_.Accept('h')) {
      spec.size = Size::kShort;
    } else if (format_.Accept('l')) {
      if (format_.Accept('l')) spec.size = Size::kLongLong;
    } else if (format_.Accept('I')) {
      // "I32" and a lone 'I' both leave the 32-bit default.
      if (format_.Accept('6')) {
        if (!format_.Accept('4')) return Refuse(at, "an unknown size");
        spec.size = Size::kLongLong;
      } else if (format_.Accept('3')) {
        if (!format_.Accept('2')) return Refuse(at, "an unknown size");
      }
    }
    spec.conversion = format_.Next();
    if (spec.conversion == 0) return Refuse(at, "no conversion before the end of the text");
    // Reported only now, when the whole conversion has been read, so that its remaining characters
    // are not copied out as plain text.
    return arguments_ok;
  }

  void Convert(const Spec& spec, size_t at) {
    switch (spec.conversion) {
      case '%':
        out_.Put('%');
        return;
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'p':
        return ConvertInteger(spec, at);
      case 'c':
        return ConvertChar(spec, at);
      case 's':
        return ConvertString(spec, at);
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        return ConvertFloat(spec, at);
      case 'n':
        // It would write through an address that the format text chose.
        TakeAny();
        Refuse(at, "%n, which is never honoured");
        return;
      default:
        Refuse(at, "an unknown conversion");
        return;
    }
  }

  // Splits the value into sign and magnitude, turns the magnitude into digits, then joins prefix,
  // zeros and digits inside the padding. A string argument is accepted too and prints as its guest
  // address.
  void ConvertInteger(const Spec& spec, size_t at) {
    const FormatArg* arg = Take(at, FormatArg::Kind::kInteger, FormatArg::Kind::kString);
    if (!arg) return;
    bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
    uint64_t value = arg->integer;
    Size size = spec.conversion == 'p' ? Size::kDefault : spec.size;
    // Cuts the value to its size and widens it again: 65535 becomes -1 under %hd and stays 65535
    // under %hu.
    if (size == Size::kShort) value = is_signed ? static_cast<uint64_t>(static_cast<int16_t>(value)) : uint16_t(value);
    if (size == Size::kDefault) value = is_signed ? static_cast<uint64_t>(static_cast<int32_t>(value)) : uint32_t(value);
    bool negative = is_signed && static_cast<int64_t>(value) < 0;
    // Unsigned subtraction gives the right magnitude even for the lowest 64-bit value, whose
    // positive counterpart does not fit a signed integer.
    uint64_t magnitude = negative ? 0 - value : value;

    Spec field = spec;
    if (spec.conversion == 'p') {
      field.conversion = 'X';  // a 32-bit address as eight upper-case digits
      field.precision = 8;
      field.alternate = false;
    }
    char digits[24];
    int length = FormatDigits(digits, magnitude, field.conversion);
    // An explicit precision of 0 prints the value zero as no digits at all.
    if (field.precision == 0 && magnitude == 0) length = 0;

    std::string_view prefix;
    if (negative) prefix = "-";
    else if (is_signed && spec.plus) prefix = "+";
    else if (is_signed && spec.space) prefix = " ";
    else if (field.alternate && magnitude != 0 && field.conversion == 'x') prefix = "0x";
    else if (field.alternate && magnitude != 0 && field.conversion == 'X') prefix = "0X";
    // Zeros that the precision asks for: %.5d of 42 needs 3.
    int64_t zeros = std::max<int64_t>(field.precision - length, 0);
    // Octal with '#' must begin with a 0: 8 gives "010", and %#.0o of 0 still gives "0".
    if (field.alternate && field.conversion == 'o' && zeros == 0 && (length == 0 || digits[0] != '0')) zeros = 1;
    int64_t body = static_cast<int64_t>(prefix.size()) + zeros + length;
    // The zero flag fills the width between prefix and digits, and yields to '-' or a precision.
    // For %05d of -42 the body is 3, so two zeros make "-0042" and Pad has no spaces to add.
    if (field.zero && !field.left && field.precision < 0) {
      zeros += std::max<int64_t>(field.width - body, 0);
      body = std::max<int64_t>(field.width, body);
    }
    Pad(field, body, [&] {
      return out_.Write(prefix) && out_.Repeat('0', zeros) && out_.Write(std::string_view(digits, length));
    });
  }

  // Digits come out lowest first and are then reversed. The longest case, 64 bits in octal, takes
  // 22 of the 24 places. No terminator is written, so the caller needs the returned length.
  static int FormatDigits(char (&digits)[24], uint64_t value, char conversion) {
    unsigned base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
    const char* symbols = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[24];
    int n = 0;
    do {
      reversed[n++] = symbols[value % base];
      value /= base;
    } while (value);
    for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
    return n;
  }

  void ConvertChar(const Spec& spec, size_t at) {
    const FormatArg* arg = Take(at, FormatArg::Kind::kInteger, FormatArg::Kind::kInteger);
    if (!arg) return;
    char c = static_cast<char>(arg->integer);
    Pad(spec, 1, [&] { return out_.Put(c); });
  }

  void ConvertString(const Spec& spec, size_t at) {
    const FormatArg* arg = Take(at, FormatArg::Kind::kString, FormatArg::Kind::kString);
    if (!arg) return;
    static constexpr char kNull[] = "(null)";
    const char* text = arg->integer ? reinterpret_cast<const char*>(GuestMemory::HostAddress(uint32_t(arg->integer)))
                                    : kNull;
    // Only as far as the output can still tell: past the room left (or the
    // width) a longer text overflows all the same.
    uint64_t limit = spec.precision >= 0 ? uint64_t(spec.precision) : UINT64_MAX;
    // With room for 5 and no width or precision, the probe is 6: a string of 100 characters
    // measures 6, just enough to overflow. A width of 20 raises the probe to 20, so the padding
    // still comes out right.
    uint64_t probe = std::min<uint64_t>(limit, std::max<uint64_t>(spec.width, uint64_t(out_.room()) + 1));
    size_t length = strnlen(text, probe);
    Pad(spec, static_cast<int64_t>(length), [&] { return out_.Write(std::string_view(text, length)); });
  }

  void ConvertFloat(const Spec& spec, size_t at) {
    const FormatArg* arg = Take(at, FormatArg::Kind::kDouble, FormatArg::Kind::kDouble);
    if (!arg) return;
    // The host formats sign, digits and point only; width and zero padding are added below, which
    // keeps `text` bounded. The longest format, "%+ #.*f", takes 8 characters with its terminator.
    char host_format[16];
    char* f = host_format;
    *f++ = '%';
    if (spec.plus) *f++ = '+';
    if (spec.space) *f++ = ' ';
    if (spec.alternate) *f++ = '#';
    *f++ = '.';
    *f++ = '*';
    *f++ = spec.conversion;
    *f = 0;
    int precision = spec.precision < 0 ? 6 : std::min(spec.precision, kMaxFloatPrecision);
    // The widest: 309 integer digits, the point, the precision and a sign.
    char text[kMaxFloatPrecision + 330];
    int length = std::snprintf(text, sizeof(text), host_format, precision, arg->real);
    // Turns a negative error result into an empty text and keeps the view inside the array.
    length = std::clamp(length, 0, static_cast<int>(sizeof(text)) - 1);
    std::string_view body(text, static_cast<size_t>(length));
    // The sign is split off so that zeros go after it: %08.2f of -3.5 has length 5, and 3 zeros
    // make "-0003.50".
    std::string_view sign;
    if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) {
      sign = body.substr(0, 1);
      body.remove_prefix(1);
    }
    // Infinity and NaN begin with a letter, so they are padded with spaces even under the zero
    // flag.
    bool finite = !body.empty() && body[0] >= '0' && body[0] <= '9';
    int64_t zeros = 0;
    if (spec.zero && !spec.left && finite) zeros = std::max<int64_t>(spec.width - length, 0);
    Pad(spec, length + zeros, [&] { return out_.Write(sign) && out_.Repeat('0', zeros) && out_.Write(body); });
  }

  // Writes a field of `length` characters with `write`, padded with spaces
  // to the width on the side the flags choose.
  template <typename Write>
  void Pad(const Spec& spec, int64_t length, Write write) {
    // A field longer than the width is written whole, with no spaces.
    int64_t spaces = std::max<int64_t>(spec.width - length, 0);
    if (!spec.left && !out_.Repeat(' ', spaces)) return;
    if (!write()) return;
    if (spec.left) out_.Repeat(' ', spaces);
  }

  // The next argument when it is of kind `a` or `b`; otherwise the
  // conversion writes nothing (a wrong argument is used up all the same).
  const FormatArg* Take(size_t at, FormatArg::Kind a, FormatArg::Kind b) {
    if (next_ == args_.size()) {
      Refuse(at, "no argument");
      return nullptr;
    }
    const FormatArg& arg = args_[next_++];
    if (arg.kind != a && arg.kind != b) {
      Refuse(at, "an argument of another kind");
      return nullptr;
    }
    return &arg;
  }

  bool TakeInteger(int64_t& value, size_t at) {
    const FormatArg* arg = Take(at, FormatArg::Kind::kInteger, FormatArg::Kind::kInteger);
    // Only the low 32 bits count, read as a signed int, as for a C width or precision.
    value = arg ? static_cast<int32_t>(arg->integer) : 0;
    return arg != nullptr;
  }

  // Uses up the argument of %n, whatever its kind, so that later conversions still meet their own.
  void TakeAny() {
    if (next_ < args_.size()) ++next_;
  }

  // The constant false lets ParseSpec log and give up in one statement.
  bool Refuse(size_t at, const char* reason) {
    VELA_LOG("crt", spdlog::level::warn, "format conversion at offset {} writes nothing: it has {}", at, reason);
    return false;
  }

  Output out_;
  FormatReader format_;
  FormatArgs args_;
  size_t next_ = 0;
};

}  // namespace

int32_t _vsnprintf(uint32_t buffer, uint32_t size, uint32_t format, FormatArgs args) {
  // A null buffer with size 0 passes: an empty result gives 0 and a longer one -1, with nothing
  // stored.
  if (format == 0 || (buffer == 0 && size != 0)) {
    ReportInvalidParameter("_vsnprintf", format == 0 ? "format is null" : "buffer is null");
    return -1;
  }
  return Formatter(buffer, size, format, args).Run();
}

}  // namespace korvend::crt
