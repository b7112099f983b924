/*
 * Turns text such as "Ctrl+S Enter" into a list of chords, each a virtual key with its modifier
 * bits. parse_chords cuts the text at spaces, chord peels modifier names off the front of a piece,
 * and key resolves what is left. A failure at any level passes up as nullopt, so the caller gets
 * the complete list or nothing. No state is kept, but punctuation and digits depend on the
 * keyboard layout, which VkKeyScanA consults.
 */
#include "user/internal/control_keys.h"

#include <user/input.h>
#include <user/keystate.h>

#include <cctype>
#include <string>

namespace tw::user::control {
namespace {

bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<unsigned> modifier(std::string_view name) {
  if (same(name, "ctrl") || same(name, "control")) return kChordCtrl;
  if (same(name, "shift")) return kChordShift;
  if (same(name, "alt")) return kChordAlt;
  return std::nullopt;
}

// Tries the named keys first, then F1 to F24, then a single character. Any longer name that fits
// neither of the first two is refused.
std::optional<Chord> key(std::string_view name) {
  struct Named {
    std::string_view name;
    std::uint8_t vk;
  };
  static constexpr Named kNamed[] = {
      {"enter", VK_RETURN},  {"return", VK_RETURN}, {"esc", VK_ESCAPE},   {"escape", VK_ESCAPE},
      {"tab", VK_TAB},       {"space", VK_SPACE},   {"backspace", VK_BACK}, {"delete", VK_DELETE},
      {"del", VK_DELETE},    {"insert", VK_INSERT}, {"ins", VK_INSERT},   {"home", VK_HOME},
      {"end", VK_END},       {"pageup", VK_PRIOR},  {"pgup", VK_PRIOR},   {"pagedown", VK_NEXT},
      {"pgdn", VK_NEXT},     {"up", VK_UP},         {"down", VK_DOWN},    {"left", VK_LEFT},
      {"right", VK_RIGHT},   {"apps", VK_APPS},
      // The numeric keypad's keys.
      {"numadd", VK_ADD},    {"numsubtract", VK_SUBTRACT}, {"num0", VK_NUMPAD0}, {"num1", VK_NUMPAD1},
      {"num2", VK_NUMPAD2},  {"num3", VK_NUMPAD3},  {"num4", VK_NUMPAD4}, {"num5", VK_NUMPAD5},
      {"num6", VK_NUMPAD6},  {"num7", VK_NUMPAD7},  {"num8", VK_NUMPAD8}, {"num9", VK_NUMPAD9},
  };
  for (const Named& n : kNamed)
    if (same(name, n.name)) return Chord{n.vk, 0};
  // A lone "f" is too short for this branch and goes on to be the letter F. "F12" gives n = 12 and
  // so VK_F1 + 11; "F0" and "F25" are refused.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 24) return std::nullopt;
    return Chord{static_cast<std::uint8_t>(VK_F1 + n - 1), 0};
  }
  if (name.size() != 1) return std::nullopt;
  const char c = name[0];
  // Letters name their key whatever the case; Shift is written out.
  if (std::isalpha(static_cast<unsigned char>(c)))
    return Chord{static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c))), 0};
  // A character may need modifiers of its own: on a US layout "+" comes back with the Shift bit
  // set.
  const SHORT scan = VkKeyScanA(c);
  if (scan == -1) return std::nullopt;
  Chord k{static_cast<std::uint8_t>(scan & 0xFF), 0};
  const unsigned held = static_cast<unsigned>(scan >> 8) & 0xFF;
  if (held & 1) k.modifiers |= kChordShift;
  if (held & 2) k.modifiers |= kChordCtrl;
  if (held & 4) k.modifiers |= kChordAlt;
  return k;
}

// The search for '+' starts at index 1, so a leading '+' is taken as the key. "Ctrl++" splits at
// index 4 and leaves "+", where nothing more is found; "Ctrl+" leaves nothing and is refused.
std::optional<Chord> chord(std::string_view text) {
  unsigned mods = 0;
  for (;;) {
    // The key itself may be "+" ("Ctrl++"): a '+' at the very end of a part.
    std::size_t plus = text.find('+', 1);
    if (plus == std::string_view::npos) break;
    auto m = modifier(text.substr(0, plus));
    if (!m) return std::nullopt;
    mods |= *m;
    text.remove_prefix(plus + 1);
    if (text.empty()) return std::nullopt;
  }
  auto k = key(text);
  if (!k) return std::nullopt;
  // Added to the bits key() found rather than replacing them, so "Ctrl++" keeps the Shift that "+"
  // may need.
  k->modifiers |= mods;
  return k;
}

}  // namespace

std::optional<std::vector<Chord>> parse_chords(std::string_view text) {
  std::vector<Chord> out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    auto c = chord(text.substr(at, end - at));
    // Tested before adding, so the list never exceeds kMaxChords; one chord more fails the whole
    // text instead of being cut off.
    if (!c || out.size() == kMaxChords) return std::nullopt;
    out.push_back(*c);
    at = end;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace tw::user::control
