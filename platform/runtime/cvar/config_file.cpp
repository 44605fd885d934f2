#include "platform/runtime/cvar/config_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace vela::cvar {
namespace {

// Walks the text the way TOML's grammar nests it, far enough to tell keys
// from values: a line starts in a key (or a table header), '=' starts its
// value, and inside a value '{' opens an inline table whose entries start in
// keys again while '[' opens an array of values.
class KeyDepthScan {
 public:
  explicit KeyDepthScan(std::string_view text) : text_(text) {}

  std::optional<std::string> Run() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"' || c == '\'') {
        SkipString(c);
        continue;
      }
      ++at_;
      if (c == '\n') {
        ++line_;
        if (nesting_.empty()) StartKey();
      } else if (c == '#') {
        SkipToLineEnd();
      } else if (in_key_) {
        if (c == '.' && ++parts_ > kMaxConfigKeyParts) {
          return fmt::format("a key at line {} has more than {} dotted parts", line_, kMaxConfigKeyParts);
        }
        if (c == '=') StartValue();
        if (c == ']' && nesting_.empty()) SkipToLineEnd();
        if (c == '}' && !nesting_.empty()) {
          nesting_.pop_back();  // an empty inline table
          StartValue();
        }
      } else {
        StepValue(c);
      }
    }
    return std::nullopt;
  }

 private:
  void StartKey() {
    in_key_ = true;
    parts_ = 1;
  }
  void StartValue() { in_key_ = false; }

  void StepValue(char c) {
    if (c == '[') {
      nesting_.push_back('[');
    } else if (c == '{') {
      nesting_.push_back('{');
      StartKey();
    } else if ((c == ']' || c == '}') && !nesting_.empty()) {
      nesting_.pop_back();
    } else if (c == ',' && !nesting_.empty() && nesting_.back() == '{') {
      StartKey();
    }
  }

  void SkipToLineEnd() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  // From the opening quote to past the closing one; a basic string's
  // backslash escapes the next character; a tripled quote spans lines.
  void SkipString(char quote) {
    const std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
    const bool multi_line = text_.substr(at_, 3) == triple;
    at_ += multi_line ? 3 : 1;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\\' && quote == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++line_;
        at_ += 2;
        continue;
      }
      if (c == '\n') {
        if (!multi_line) return;
        ++line_;
      }
      if (c == quote && (!multi_line || text_.substr(at_, 3) == triple)) {
        at_ += multi_line ? 3 : 1;
        return;
      }
      ++at_;
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  size_t line_ = 1;
  bool in_key_ = true;
  size_t parts_ = 1;
  std::vector<char> nesting_;
};

}  // namespace

std::optional<std::string> ConfigKeyDepthFault(std::string_view text) { return KeyDepthScan(text).Run(); }

ConfigFileText ReadConfigFileText(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {std::nullopt, "cannot be read: " + error.message()};
  if (size > kMaxConfigFileBytes) {
    return {std::nullopt, fmt::format("holds {} bytes, more than the {} a configuration may", size, kMaxConfigFileBytes)};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, fmt::format("cannot be read: {}", std::strerror(errno))};
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (text.size() > kMaxConfigFileBytes) {
    return {std::nullopt, fmt::format("holds more than the {} bytes a configuration may", kMaxConfigFileBytes)};
  }
  if (std::optional<std::string> fault = ConfigKeyDepthFault(text)) return {std::nullopt, "is refused: " + *fault};
  return {std::move(text), {}};
}

}  // namespace vela::cvar
