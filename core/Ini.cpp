// The process-wide INI table: the functions of Ini.h over one CIniTable.
#include "core/Ini.h"

#include <optional>

#include "core/IniTable.h"
#include "core/SaveFile.h"

namespace {

std::optional<CIniTable> g_table;  // no value: there is no table

// Reads a whole file in one piece into the arena, with a byte to spare after
// it, where the table then parses it; FALSE when it cannot be opened, is
// empty or larger than 4 GB, cannot be read whole, or memory runs out.
BOOL ReadWholeFile(LPCTSTR path, CIniArena& arena, char*& data, DWORD& size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD high = 0;
  size = GetFileSize(file, &high);
  BOOL ok = size != INVALID_FILE_SIZE && high == 0 && size > 0;
  if (ok) {
    try {
      arena.Reserve(static_cast<size_t>(size) + 1);
      data = arena.Allocate(static_cast<size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      ok = FALSE;
    }
  }
  DWORD read = 0;
  if (ok) ok = ReadFile(file, data, size, &read, nullptr) && read == size;
  CloseHandle(file);
  return ok;
}

// The table a set writes to, created empty when there is none.
CIniTable& Table() {
  if (!g_table) g_table.emplace();
  return *g_table;
}

// A set that created the table and then ran out of memory takes the table
// away again, so that memory exhaustion leaves things as they were (a later
// save writes nothing rather than an empty file).
BOOL Finish(BOOL ok, bool created) {
  if (!ok && created && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) g_table.reset();
  return ok;
}

}  // namespace

BOOL IniOpen(LPCTSTR path, BOOL load) {
  IniClose();
  if (!load) return TRUE;
  if (!path) return FALSE;
  CIniArena arena;
  char* data = nullptr;
  DWORD size = 0;
  if (!ReadWholeFile(path, arena, data, size)) return FALSE;
  CIniTable table;
  if (!table.LoadInPlace(std::move(arena), data, size)) return FALSE;
  g_table.emplace(std::move(table));
  return TRUE;
}

BOOL IniSave(LPCTSTR path) {
  if (!g_table || !path) return FALSE;
  CIniBytes image;
  if (!g_table->SaveImage(image)) return FALSE;
  if (!SaveFileContents(path, image.data(), image.size())) return FALSE;
  // A table without a single line to write leaves an empty file and reports it.
  return image.empty() ? FALSE : TRUE;
}

void IniClose() { g_table.reset(); }

void IniGetString(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  LPCTSTR stored = g_table ? g_table->FindValue(section, key) : nullptr;
  std::string_view v = stored ? IniTreatValue(stored) : std::string_view(def ? def : "");
  size_t n = v.size() < static_cast<size_t>(size - 1) ? v.size() : static_cast<size_t>(size - 1);
  v.copy(buffer, n);
  buffer[n] = 0;
}

CString IniGetCString(LPCTSTR section, LPCTSTR key, LPCTSTR def) {
  try {
    if (g_table) return g_table->GetCString(section, key, def);
    return CIniTable().GetCString(section, key, def);
  } catch (const std::bad_alloc&) {
    return CString();
  }
}

int IniGetInt(LPCTSTR section, LPCTSTR key, int def) { return g_table ? g_table->GetInt(section, key, def) : def; }

BOOL IniSetRawString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
  bool created = !g_table;
  return Finish(Table().SetRawString(section, key, value), created);
}

BOOL IniSetString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
  bool created = !g_table;
  return Finish(Table().SetString(section, key, value), created);
}

BOOL IniSetInt(LPCTSTR section, LPCTSTR key, int value) {
  bool created = !g_table;
  return Finish(Table().SetInt(section, key, value), created);
}

BOOL IniSetList(LPCTSTR section, const CStringArray& list) {
  bool created = !g_table;
  return Finish(Table().SetList(section, list), created);
}

void IniGetList(LPCTSTR section, CStringArray& list) {
  if (g_table) {
    g_table->GetList(section, list);
    return;
  }
  list.RemoveAll();
}
