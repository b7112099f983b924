// LoadLibraryA, GetProcAddress and FreeLibrary over the layer's own modules.
#include <winbase.h>
#include <winerror.h>

#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "kernel/internal/modules.h"

namespace tw::kernel {
namespace {

// hidden is kept apart from exports, so showing a name again brings back its function without a
// new registration.
struct Module {
  std::map<std::string, FARPROC> exports;
  std::set<std::string> hidden;  // exports a test made missing
  int loads = 0;
};

struct Table {
  std::mutex lock;
  std::map<std::string, Module> modules;  // node-based: a module's address is its handle
};

// Built on first use, so registrations that run before main find a ready table whatever order the
// source files are initialised in.
Table& table() {
  static Table t;
  return t;
}

// "SHDOCVW", "shdocvw.dll" and "ShDocVw.DLL" name one module; a path's folder
// does not matter either.
std::string module_key(const char* name) {
  // "C:\Dir\ShDocVw" loses its folder, turns to lower case and gains ".dll": "shdocvw.dll". A name
  // that already has a dot keeps its ending, and NULL gives an empty key.
  std::string key = name ? name : "";
  const auto slash = key.find_last_of("\\/");
  if (slash != std::string::npos) key.erase(0, slash + 1);
  // tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!key.empty() && key.find('.') == std::string::npos) key += ".dll";
  return key;
}

// The caller holds t.lock. The handle is only compared with the addresses in the table and never
// dereferenced, so a stale or made-up one is simply not found. A module whose loads are all freed
// counts as not found too.
Module* loaded(Table& t, HMODULE handle) {
  for (auto& [key, module] : t.modules)
    if (reinterpret_cast<HMODULE>(&module) == handle && module.loads > 0) return &module;
  return nullptr;
}

}  // namespace

void register_module_export(const char* module, const char* name, FARPROC function) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  // The first export creates the module's entry, which is what lets LoadLibraryA find it; the same
  // name again replaces the function.
  t.modules[module_key(module)].exports[name] = function;
}

void set_export_hidden(const char* module, const char* name, bool hidden) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto& set = t.modules[module_key(module)].hidden;
  if (hidden) set.insert(name);
  else set.erase(name);
}

int module_load_count(const char* module) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.modules.find(module_key(module));
  return it == t.modules.end() ? 0 : it->second.loads;
}

}  // namespace tw::kernel

using tw::kernel::Module;

HMODULE LoadLibraryA(LPCSTR name) {
  auto& t = tw::kernel::table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = name ? t.modules.find(tw::kernel::module_key(name)) : t.modules.end();
  if (it == t.modules.end()) {
    SetLastError(name ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Each load of a module returns the same handle and needs a FreeLibrary of its own.
  ++it->second.loads;
  return reinterpret_cast<HMODULE>(&it->second);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  auto& t = tw::kernel::table();
  std::lock_guard<std::mutex> guard(t.lock);
  Module* m = tw::kernel::loaded(t, module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A name's high word of zero is an ordinal; the layer's modules export by name only.
  auto it = (reinterpret_cast<UINT_PTR>(name) >> 16) ? m->exports.find(name) : m->exports.end();
  // The end test must come first, as it->first is read next. A hidden export fails just like one
  // that was never registered.
  if (it == m->exports.end() || m->hidden.count(it->first)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return it->second;
}

BOOL FreeLibrary(HMODULE module) {
  auto& t = tw::kernel::table();
  std::lock_guard<std::mutex> guard(t.lock);
  Module* m = tw::kernel::loaded(t, module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // loaded() found loads above 0, so the count cannot go negative. The entry stays in the table at
  // 0, and a later load gets the same handle back.
  --m->loads;
  return TRUE;
}
