/*
 * Compares a language's menus and accelerator tables with the English ones, and flattens menu
 * trees into the generated tables. The checks share check_presence, which pairs resources by name,
 * handles fallback marks and hands each pair to a compare function: same_shape for menus, the list
 * of commands for accelerators. compile_menus works on one language alone and does not depend on
 * the checks having passed; both report to the Diagnostics they are given.
 */
#include "menus.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "convert.h"

namespace rc {
namespace {

constexpr std::uint16_t kMfPopup = 0x0010;
constexpr std::uint16_t kMfSeparator = 0x0800;

std::string lang_name(std::uint16_t langid) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(langid));
  return buf;
}

std::string code_point(std::uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Number and text must both match, so a resource named by text is not taken for a numbered one.
// The pointer refers into list and lasts while that is unchanged.
template <typename T>
const T* find_named(const std::vector<T>& list, const ResourceName& name) {
  for (const T& r : list)
    if (r.name.id == name.id && r.name.text == name.text) return &r;
  return nullptr;
}

std::string describe(const MenuItem& item) {
  switch (item.kind) {
    case MenuItem::Kind::Separator:
      return "a separator";
    case MenuItem::Kind::Popup:
      return "a POPUP";
    default:
      return "MENUITEM " + std::to_string(item.id);
  }
}

// The place of an item by the English popup texts: "item 3 in "&File" >
// "&New"" or "item 3 of the menu bar".
std::string place(const std::string& path, std::size_t index) {
  return "item " + std::to_string(index + 1) + (path.empty() ? " of the menu" : " in " + path);
}

// Reports the first difference of shape below one level; false when found.
bool same_shape(const std::vector<MenuItem>& english, const std::vector<MenuItem>& other, const std::string& path,
                const Location& other_level, const std::string& what, Diagnostics& diag) {
  // The common part is compared first so that a dropped item is named where it is missing:
  // commands 1, 2, 3 against 1, 3 report item 2, not the counts.
  std::size_t n = std::min(english.size(), other.size());
  for (std::size_t i = 0; i < n; ++i) {
    const MenuItem& e = english[i];
    const MenuItem& o = other[i];
    // Texts and option flags may differ between languages, so they are left out; popups are
    // matched by kind and then by their contents.
    if (e.kind != o.kind || (e.kind == MenuItem::Kind::Command && e.id != o.id)) {
      diag.error(o.loc, what + ": " + place(path, i) + " is " + describe(o) + " where English has " + describe(e) +
                            " (" + to_string(e.loc) + ")");
      return false;
    }
    if (e.kind == MenuItem::Kind::Popup) {
      std::string inner = (path.empty() ? "" : path + " > ") + "\"" + e.text + "\"";
      // Passing o.loc makes a count difference inside the popup point at the popup itself.
      if (!same_shape(e.items, o.items, inner, o.loc, what, diag)) return false;
    }
  }
  if (english.size() != other.size()) {
    diag.error(other_level, what + ": " + (path.empty() ? std::string("the menu") : path) + " has " +
                                std::to_string(other.size()) + " items where English has " +
                                std::to_string(english.size()));
    return false;
  }
  return true;
}

std::string commands_of(const AcceleratorTable& t) {
  std::string s;
  // The space keeps different lists apart: without it 1, 23 and 12, 3 would both read 123. Keys
  // are left out, so a translation may bind other keys to the same commands.
  for (const Accelerator& a : t.entries) s += (s.empty() ? "" : " ") + std::to_string(a.id);
  return s;
}

// Presence and fallback marks of one resource type, English against lang.
template <typename T, typename Compare>
void check_presence(const std::vector<T>& english, const std::vector<T>& other,
                    const std::map<std::uint16_t, Location>& fallbacks, const Language& lang, const char* type,
                    const char* pragma_type, Compare compare, Diagnostics& diag) {
  const std::string name = lang_name(lang.langid);
  for (const T& e : english) {
    if (const T* o = find_named(other, e.name)) {
      compare(e, *o);
      continue;
    }
    // Marks are kept by number, so a resource named by text cannot have one and its absence is an
    // error.
    auto fb = e.name.text.empty() ? fallbacks.find(static_cast<std::uint16_t>(e.name.id)) : fallbacks.end();
    if (fb != fallbacks.end()) {
      diag.note(fb->second,
                std::string(type) + " " + e.name.display() + " falls back to English in language " + name);
    } else {
      diag.error(e.loc, std::string(type) + " " + e.name.display() + " is missing in language " + name + " (" +
                            lang.script + ") and is not marked #pragma fallback(" + pragma_type + ", " +
                            e.name.display() + ")");
    }
  }
  for (const auto& [id, loc] : fallbacks) {
    // The text stays empty, so this name matches numbered resources.
    ResourceName n;
    n.id = id;
    if (const T* own = find_named(other, n)) {
      diag.error(loc, std::string(type) + " " + std::to_string(id) + " is marked to fall back to English but language " +
                          name + " defines it at " + to_string(own->loc));
    } else if (!find_named(english, n)) {
      diag.error(loc, std::string(type) + " " + std::to_string(id) +
                          " is marked to fall back to English, which has no such resource");
    }
  }
  for (const T& o : other)
    if (!find_named(english, o.name))
      diag.error(o.loc, std::string(type) + " " + o.name.display() + " of language " + name + " has no English " +
                            type);
}

// Appends item and its items depth first; false when a text cannot be
// written in the code page (reported).
bool flatten(const MenuItem& item, const Language& lang, const std::string& menu, CompiledMenu& out,
             Diagnostics& diag) {
  CompiledMenuItem c;
  c.flags = item.flags;
  bool ok = true;
  if (item.kind == MenuItem::Kind::Separator) {
    c.flags |= kMfSeparator;
  } else {
    c.id = item.kind == MenuItem::Kind::Command ? item.id : 0;
    Encoded e = utf8_to_code_page(item.text, lang.code_page);
    if (e.ok) {
      c.text = std::move(e.bytes);
    } else if (e.bad.empty()) {
      diag.error(item.loc, "menu " + menu + ": the text of this item is not valid UTF-8");
      ok = false;
    } else {
      diag.error(item.loc, "menu " + menu + ": character '" + e.bad + "' (" + code_point(e.bad_code) +
                               ") cannot be written in code page " + std::to_string(lang.code_page) +
                               " of language " + lang_name(lang.langid));
      ok = false;
    }
  }
  if (item.kind == MenuItem::Kind::Popup) {
    c.flags |= kMfPopup;
    // count has 16 bits, so 65536 items would wrap to 0.
    if (item.items.size() > 0xFFFF) {
      diag.error(item.loc, "menu " + menu + ": a popup holds more than 65535 items");
      return false;
    }
    // Direct items alone: a popup holding a command and a popup of two commands has count 2, but
    // takes five entries including its own.
    c.count = static_cast<std::uint16_t>(item.items.size());
  }
  // The parent goes in before its children, which gives the depth-first order that count relies
  // on.
  out.items.push_back(std::move(c));
  // flatten stands left of && so that the remaining children are still visited, and their faults
  // reported, after one has failed.
  for (const MenuItem& child : item.items) ok = flatten(child, lang, menu, out, diag) && ok;
  return ok;
}

}  // namespace

void check_menus_against_english(const Language& english, const Language& lang, Diagnostics& diag) {
  const std::string name = lang_name(lang.langid);
  check_presence(
      english.menus, lang.menus, lang.menu_fallbacks, lang, "menu", "MENU",
      [&](const Menu& e, const Menu& o) {
        // The result is dropped because the difference is already in diag.
        same_shape(e.items, o.items, "", o.loc, "menu " + e.name.display() + " of language " + name, diag);
      },
      diag);
  check_presence(
      english.accelerators, lang.accelerators, lang.accelerator_fallbacks, lang, "accelerator table",
      "ACCELERATORS",
      [&](const AcceleratorTable& e, const AcceleratorTable& o) {
        if (commands_of(e) != commands_of(o))
          diag.error(o.loc, "accelerator table " + e.name.display() + " of language " + name + " runs the commands " +
                                commands_of(o) + " where English (" + to_string(e.loc) + ") runs " + commands_of(e));
      },
      diag);
}

void compile_menus(const Language& lang, CompiledLanguage& out, Diagnostics& diag) {
  for (const Menu& m : lang.menus) {
    CompiledMenu c;
    c.name = m.name;
    c.count = static_cast<std::uint32_t>(m.items.size());
    bool ok = true;
    for (const MenuItem& item : m.items) ok = flatten(item, lang, m.name.display(), c, diag) && ok;
    // A menu with a faulty item is left out whole, since its counts might no longer match its
    // entries.
    if (ok) out.menus.push_back(std::move(c));
  }
  // Accelerators hold no text to encode, so the tables are copied as parsed.
  out.accelerators = lang.accelerators;
}

}  // namespace rc
