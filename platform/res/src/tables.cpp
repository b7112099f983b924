/*
 * Chooses a language table and finds strings in it. thread_table maps the thread's locale to the
 * Japanese table or else the English one, and find_string searches that table and then falls back
 * to English. Both start from linked_module, which gives null when no module of the expected
 * format is linked.
 */
#include "res/internal/tables.h"

#include <winnls.h>

#include <algorithm>

// Defined by the generated source of tw_resources. Weak, so that the layer
// links into programs and tests that carry no resources; tw_resources makes
// the linker keep its definition (see res/CMakeLists.txt).
extern "C" __attribute__((weak)) const tw::res::Module* tw_resource_module();

namespace tw::res {
namespace {

const LanguageTable* table_of_language(const Module* m, WORD primary) {
  for (std::uint32_t i = 0; i < m->language_count; ++i)
    if (PRIMARYLANGID(m->languages[i].langid) == primary) return &m->languages[i];
  return nullptr;
}

const StringEntry* find_in(const LanguageTable* t, UINT id) {
  // Table ids have 16 bits, so a larger id can match nothing.
  if (!t || !t->strings || id > 0xFFFF) return nullptr;
  const StringEntry* end = t->strings + t->string_count;
  // lower_bound needs the ids sorted and gives the first one not below id: among 1, 5 and 9,
  // asking for 3 lands on 5, and the test after it returns null.
  const StringEntry* it = std::lower_bound(t->strings, end, id, [](const StringEntry& e, UINT v) { return e.id < v; });
  return it != end && it->id == id ? it : nullptr;
}

}  // namespace

const Module* linked_module() {
  if (!tw_resource_module) return nullptr;
  const Module* m = tw_resource_module();
  return m && m->format == kModuleFormat ? m : nullptr;
}

const LanguageTable* thread_table() {
  const Module* m = linked_module();
  if (!m) return nullptr;
  WORD primary = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()));
  const LanguageTable* t = primary == LANG_JAPANESE ? table_of_language(m, LANG_JAPANESE) : nullptr;
  return t ? t : table_of_language(m, LANG_ENGLISH);
}

const StringEntry* find_string(UINT id, const LanguageTable** table) {
  const Module* m = linked_module();
  if (!m) return nullptr;
  const LanguageTable* own = thread_table();
  if (const StringEntry* e = find_in(own, id)) {
    *table = own;
    return e;
  }
  const LanguageTable* english = table_of_language(m, LANG_ENGLISH);
  // When own is already the English table, a second search would find nothing new.
  if (english != own) {
    if (const StringEntry* e = find_in(english, id)) {
      *table = english;
      return e;
    }
  }
  return nullptr;
}

}  // namespace tw::res
