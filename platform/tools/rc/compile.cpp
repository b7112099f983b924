/*
 * Turns the parsed languages into the tables to be written out, after comparing the others with
 * one chosen English language. compile picks that language, runs the string and menu checks
 * against it, then encodes the languages one by one through its local add. Faults are counted in
 * the shared Diagnostics and do not stop the work, so the returned tables can lack entries and the
 * caller must look at the error count before using them.
 */
#include "compile.h"

#include <cstdio>

#include "convert.h"
#include "dialogs.h"
#include "menus.h"
#include "versioninfo.h"

namespace rc {
namespace {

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

void check_against_english(const Language& english, const Language& lang, Diagnostics& diag) {
  const std::string name = lang_name(lang.langid);
  for (const auto& [id, s] : english.strings) {
    if (lang.strings.count(id)) continue;
    auto fb = lang.fallbacks.find(id);
    if (fb != lang.fallbacks.end()) {
      diag.note(fb->second, "string " + std::to_string(id) + " falls back to English in language " + name);
    } else {
      // The absent string has no line in the other script, so the English definition gives the
      // place and the message names the script.
      diag.error(s.loc, "string " + std::to_string(id) + " is missing in language " + name + " (" + lang.script +
                            ") and is not marked #pragma fallback(" + std::to_string(id) + ")");
    }
  }
  // A string that is both marked and defined takes the first branch even when English lacks it
  // too; the last loop then reports the missing English text separately.
  for (const auto& [id, loc] : lang.fallbacks) {
    auto own = lang.strings.find(id);
    if (own != lang.strings.end()) {
      diag.error(loc, "string " + std::to_string(id) + " is marked to fall back to English but language " + name +
                          " defines it at " + to_string(own->second.loc));
    } else if (!english.strings.count(id)) {
      diag.error(loc, "string " + std::to_string(id) + " is marked to fall back to English, which has no such string");
    }
  }
  for (const auto& [id, s] : lang.strings)
    if (!english.strings.count(id))
      diag.error(s.loc, "string " + std::to_string(id) + " of language " + name + " has no English text");
}

}  // namespace

std::vector<CompiledLanguage> compile(const ResourceSet& set, Diagnostics& diag) {
  const Language* english = nullptr;
  // The map is walked in ascending id order, so the lowest English id wins unless 0x0409 is
  // present: 0x0409 replaces an earlier 0x0009, while 0x0809 after 0x0409 changes nothing.
  for (const auto& [langid, lang] : set.languages)
    if (is_english(langid) && (!english || langid == 0x0409)) english = &lang;

  for (const auto& [langid, lang] : set.languages) {
    if (&lang == english) continue;
    if (!english) {
      if (!lang.strings.empty() || !lang.fallbacks.empty() || !lang.menus.empty() || !lang.accelerators.empty() ||
          !lang.dialogs.empty())
        diag.error(Location{lang.script, 0},
                   "language " + lang_name(langid) + " has resources but no English script is compiled with it");
      continue;
    }
    check_against_english(*english, lang, diag);
    check_menus_against_english(*english, lang, diag);
  }

  std::vector<CompiledLanguage> out;
  auto add = [&](const Language& lang) {
    CompiledLanguage c;
    c.langid = lang.langid;
    c.code_page = lang.code_page;
    for (const auto& [id, s] : lang.strings) {
      Encoded e = utf8_to_code_page(s.text, lang.code_page);
      if (e.ok) {
        c.strings.emplace_back(id, std::move(e.bytes));
      } else if (e.bad.empty()) {
        diag.error(s.loc, "string " + std::to_string(id) + " is not valid UTF-8");
      } else {
        diag.error(s.loc, "string " + std::to_string(id) + ": character '" + e.bad + "' (" + code_point(e.bad_code) +
                              ") cannot be written in code page " + std::to_string(lang.code_page) + " of language " +
                              lang_name(lang.langid));
      }
    }
    compile_menus(lang, c, diag);
    compile_dialogs(lang, c, diag);
    for (const auto& v : lang.versions) {
      auto blob = build_version_blob(v, diag);
      if (!blob.empty()) c.versions.push_back({v.name, std::move(blob)});
    }
    out.push_back(std::move(c));
  };
  // English goes ahead even of ids that sort before it, as 0x0011 does before 0x0409.
  if (english) add(*english);
  for (const auto& [langid, lang] : set.languages)
    if (&lang != english) add(lang);
  return out;
}

}  // namespace rc
