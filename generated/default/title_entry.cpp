/*
 * Runs the title from start to finish: the global initialisers first, then the guest main with its
 * arguments, then the exit handlers. The command line is split into host strings, which are copied
 * into one scratch block on the guest stack, pointers in front and texts behind. That block is
 * held until the function returns, so argv stays valid through main and the exit handlers.
 */
#include "generated/default/title_entry.h"

#include "game/core/game_app.h"
#include "game/globals/initialiser_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvend {
namespace {

// Blank-separated words; double quotes group blanks into a word and are dropped.
std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool in_word = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so "" gives an empty argument.
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is emptied before the next word.
      word.clear();
      in_word = false;
    } else {
      word.push_back(c);
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  if (words.size() > kMaxTitleArguments) words.resize(kMaxTitleArguments);
  return words;
}

}  // namespace

uint32_t TitleEntry(uint32_t command_line) {
  globals::RunGlobalInitialisers();
  std::vector<std::string> words = SplitCommandLine(ReadGuestString(command_line));

  uint32_t text_bytes = 0;
  for (const std::string& w : words) text_bytes += static_cast<uint32_t>(w.size()) + 1;
  // One pointer more than there are words, for the closing null: 2 words take 12 bytes.
  uint32_t argv_bytes = (static_cast<uint32_t>(words.size()) + 1) * 4;
  GuestStackScratch scratch(argv_bytes + text_bytes);

  auto* argv = scratch.as<GuestPtr<char>>();
  uint32_t text = scratch.address() + argv_bytes;
  for (size_t i = 0; i < words.size(); ++i) {
    argv[i] = GuestPtr<char>(text);
    text += WriteGuestString(text, words[i], static_cast<uint32_t>(words[i].size()) + 1) + 1;
  }
  argv[words.size()] = GuestPtr<char>(0);

  int32_t argc = static_cast<int32_t>(words.size());
  int32_t result = core::GuestMain(argc, GuestPtr<GuestPtr<char>>(scratch.address()));
  crt::RunExitHandlers();
  return static_cast<uint32_t>(result);
}

}  // namespace korvend
