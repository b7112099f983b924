// Key chords as a person writes them for the control channel.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/program.h"

namespace tw::testing {
namespace {

TEST(ControlKeys, ChordsReadAsAPersonMeansThem) {
  struct Case {
    std::string_view name, text;
    std::optional<std::string> expected;
  };
  // The result is one form for every spelling: modifiers first, Ctrl before Shift, then the
  // virtual-key code in hex, with one blank between chords. "Ctrl++" splits at the first plus
  // only, and the second is the key; that character needs Shift, so Shift is added although nobody
  // wrote it. A text with no chord or with one bad chord gives nullopt, never a partial list.
  const Case kCases[] = {
      {"a letter names its key", "w", "0x57"},
      {"modifiers in any case and order", "shift+CTRL+Tab", "Ctrl+Shift+0x09"},
      {"Control is Ctrl", "Control+W", "Ctrl+0x57"},
      {"several chords, blanks between", "Alt+F Down  Enter", "Alt+0x46 0x28 0x0D"},
      {"function keys", "F5 Shift+F10 F24", "0x74 Shift+0x79 0x87"},
      {"a character that needs Shift holds it", "?", "Shift+0xBF"},
      {"the plus key itself", "Ctrl++", "Ctrl+Shift+0xBB"},
      {"named keys", "Esc PgUp Del Backspace", "0x1B 0x21 0x2E 0x08"},
      {"nothing", "   ", std::nullopt},
      {"an unknown modifier", "Hyper+W", std::nullopt},
      {"a modifier without a key", "Ctrl+", std::nullopt},
      {"a word that names no key", "Enterr", std::nullopt},
      {"F25 does not exist", "F25", std::nullopt},
      {"one bad chord spoils the text", "Ctrl+W Nope", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, ReadKeyChords(c.text));
  }
  std::string many;
  // Each chord is valid by itself, so only their number, one above the limit, can spoil the text.
  for (int i = 0; i < 257; ++i) many += "a ";
  EXPECT_EQ(std::nullopt, ReadKeyChords(many)) << "at most 256 chords";
}

}  // namespace
}  // namespace tw::testing
