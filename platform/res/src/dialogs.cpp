/*
 * Finds a dialog template by number or case-blind name, first in the thread's own table and then
 * in an English one. The result points into the linked tables, so the caller does not own it.
 */
#include "res/internal/dialogs.h"

#include <strings.h>

#include <cstdint>

#include "res/internal/tables.h"

namespace tw::res {
namespace {

bool is_int_resource(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

const void* find_in(const LanguageTable* t, LPCSTR name) {
  if (!t || !t->dialogs) return nullptr;
  for (std::uint32_t i = 0; i < t->dialog_count; ++i) {
    const BlobEntry& e = t->dialogs[i];
    if (is_int_resource(name)) {
      if (!e.name && e.id == static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(name))) return e.data;
    } else if (e.name && strcasecmp(e.name, name) == 0) {
      return e.data;
    }
  }
  return nullptr;
}

}  // namespace

const void* find_dialog_template(LPCSTR name) {
  const Module* m = linked_module();
  if (!m || !name) return nullptr;
  const LanguageTable* own = thread_table();
  if (const void* p = find_in(own, name)) return p;
  for (std::uint32_t i = 0; i < m->language_count; ++i) {
    const LanguageTable* t = &m->languages[i];
    // The low ten bits of a langid are the primary language: 0x0409 & 0x3FF is 0x09, English. The
    // own table was already searched.
    if ((t->langid & 0x3FF) == 0x09 && t != own) return find_in(t, name);
  }
  return nullptr;
}

}  // namespace tw::res
