#pragma once
// Key chords as a person writes them: "Ctrl+W", "Alt+F", "Ctrl+Shift+Tab",
// "F5", "Enter", the keypad's "NumAdd", "NumSubtract" and "Num0".."Num9",
// several separated by spaces ("Alt+F Down Enter"). Pure
// parsing of outside input: a bad chord fails the whole text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tw::user::control {

enum ChordModifiers : unsigned { kChordShift = 1, kChordCtrl = 2, kChordAlt = 4 };

struct Chord {
  std::uint8_t vk = 0;
  unsigned modifiers = 0;
  bool operator==(const Chord&) const = default;
};

// Names (any case): Ctrl/Control, Shift, Alt as modifiers; Enter/Return,
// Esc/Escape, Tab, Space, Backspace, Delete/Del, Insert/Ins, Home, End,
// PageUp/PgUp, PageDown/PgDn, Up, Down, Left, Right, Apps, F1-F24; else a
// single character, taken as the US layout types it (so "?" holds Shift).
// At most kMaxChords chords.
constexpr std::size_t kMaxChords = 256;
std::optional<std::vector<Chord>> parse_chords(std::string_view text);

}  // namespace tw::user::control
