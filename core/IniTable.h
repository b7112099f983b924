#pragma once
// The INI codec: a table of sections and keys parsed from a file image and
// written back to one. No files and no process-wide state live here; the INI
// engine of Ini.h and any in-memory profile build on this class.
//
// What the table keeps:
// - Section 0 holds the keys that stand before the first header. It has no
//   name, and no lookup ever finds it.
// - Two names match when their IniHash values are equal and lstrcmpi finds
//   them equal. The first matching section, and within it the first matching
//   key, wins; duplicates, comments and order are kept and saved back.
// - A value never holds CR or LF: a set turns each into a blank, so a saved
//   table loads back with the same keys (a value like "x\r\n[Other]" cannot
//   plant a section).
// - A header of blanks only ("[ ]") opens a section that no lookup finds; it
//   is saved with its header as read, so the keys under it stay unreachable
//   instead of moving into the section before.
// - A call that runs out of memory returns FALSE with ERROR_NOT_ENOUGH_MEMORY
//   and leaves the table as it was.
//
// Memory comes from the local heap. Lookups go through an index, so loading,
// each lookup and each set take time in proportion to the names involved, not
// to the size of the table. Names holding bytes 0x80-0xFF are compared in the
// ANSI code page of the moment: do not change the code page while such a
// table is in use. The code page must be one whose ASCII bytes stand for
// themselves (the Windows ANSI code pages all are).
#include <string_view>

#include <afx.h>

#include "core/IniStorage.h"

// A stored value as the getters see it: blanks and tabs trimmed at both ends,
// then one double quote removed at the start and one at the end (each where
// present). The result is a view into the argument.
std::string_view IniTreatValue(std::string_view stored);
// The runtime's atoi: leading white space, an optional sign, digits; no digits
// give 0, a value past the int range gives INT_MAX or INT_MIN.
int IniParseInt(std::string_view text);

// Longest text IniGetCString and the list reader return.
#define INI_MAX_CSTRING 4094
// Longest section name, key name or comment line kept.
#define INI_MAX_NAME 255
// The floor of the bound on a list's Count: small damaged counts still read
// as they always did (Count 3 with only Item0 gives three entries).
#define INI_LIST_SLACK 1024

class CIniTable {
 public:
  CIniTable() noexcept = default;  // an empty table: section 0 without keys
  CIniTable(CIniTable&&) noexcept = default;
  CIniTable& operator=(CIniTable&&) noexcept = default;
  CIniTable(const CIniTable&) = delete;
  CIniTable& operator=(const CIniTable&) = delete;
  ~CIniTable() = default;

  // Replaces the content with the parse of a file image: lines end at CR or
  // LF, empty lines vanish, and a line that begins with a NUL byte ends the
  // parse (bytes after a NUL inside a line are ignored). An empty image gives
  // an empty table. FALSE only when memory runs out (the table unchanged).
  BOOL Load(const void* data, size_t size) noexcept;
  // The same for `size` bytes at data that lie in the arena's memory, with
  // one more byte after them: the table takes the arena and parses the bytes
  // where they are, changing them, so that a file read into the arena is not
  // copied again. FALSE only when memory runs out (the table unchanged).
  BOOL LoadInPlace(CIniArena&& arena, char* data, size_t size) noexcept;
  // The file image: each section that holds a key, "[name]" and its keys with
  // CR LF endings, then an empty line. FALSE when memory runs out. An empty
  // image means there was nothing to write.
  BOOL SaveImage(CIniBytes& image) const noexcept;

  // The stored value of the first matching key, or NULL. The pointer lives
  // until the next change of the table.
  LPCTSTR FindValue(LPCTSTR section, LPCTSTR key) const noexcept;
  // The treated value (IniTreatValue), or def (NULL: "") when there is no such
  // section or key; cut to INI_MAX_CSTRING characters. Throws std::bad_alloc
  // from CString.
  CString GetCString(LPCTSTR section, LPCTSTR key, LPCTSTR def) const;
  int GetInt(LPCTSTR section, LPCTSTR key, int def) const noexcept;

  // Stores the value in the first matching key of the first matching section,
  // adding the section and the key at the end when missing. FALSE when the
  // section or key name is NULL or empty or the value is NULL
  // (ERROR_INVALID_PARAMETER; a section added before the key was refused
  // stays), or when memory runs out.
  BOOL SetRawString(LPCTSTR section, LPCTSTR key, LPCTSTR value) noexcept;
  // A non-empty value between double quotes, otherwise an empty value.
  BOOL SetString(LPCTSTR section, LPCTSTR key, LPCTSTR value) noexcept;
  BOOL SetInt(LPCTSTR section, LPCTSTR key, int value) noexcept;

  // List convention: "Count", then "Item0", "Item1", ... quoted as SetString.
  // All or nothing: on FALSE the table is as it was.
  BOOL SetList(LPCTSTR section, const CStringArray& list) noexcept;
  // Empties the list, then reads Count entries, each as GetCString with the
  // default "" (a missing item is an empty entry). A damaged Count cannot
  // exhaust memory: it is cut to the number of keys the section holds, or to
  // INI_LIST_SLACK when the section holds fewer. FALSE (and an empty list)
  // when memory runs out.
  BOOL GetList(LPCTSTR section, CStringArray& list) const noexcept;
  // The keys (comments included) of the first matching section; 0 when
  // there is none. What bounds a count read from a damaged file.
  int GetSectionKeyCount(LPCTSTR section) const noexcept;

  // Reading the table in order, for tests and for tools. Section 0 is the
  // keys before the first header.
  int GetSectionCount() const noexcept;
  LPCTSTR GetSectionName(int section) const noexcept;  // trimmed; "" for section 0 and "[ ]"
  int GetKeyCount(int section) const noexcept;
  LPCTSTR GetKeyName(int section, int key) const noexcept;  // the whole line for a comment
  LPCTSTR GetKeyValue(int section, int key) const noexcept;
  BOOL IsComment(int section, int key) const noexcept;

 private:
  struct Key {
    CIniPair text;  // name, value
    LONG hash = 0;
    bool comment = false;
    bool first = false;  // the first key of its name: the one the index holds
  };
  struct Section {
    CIniPair text;  // trimmed name; for an empty one, the header text as given (cut to INI_MAX_NAME)
    LONG hash = 0;
    std::vector<Key, CLocalHeapAllocator<Key>> keys;
    CIniNameIndex index;
    // The key after the one last found: lists are read and written in order,
    // so it is usually the next one asked for. A cache only (UI thread).
    mutable size_t next = 0;
  };
  struct PendingSection;
  struct PendingKey;
  struct Assignment {
    std::string_view key;  // NUL-terminated; empty for a missing or empty name
    std::string_view prefix, value, suffix;
  };

  static std::string_view HeaderText(const Section& section);
  long FindSection(LPCTSTR name) const noexcept;
  long FindSection(const CIniNameKey& key, std::string_view name) const noexcept;
  static long FindKey(const Section& section, LPCTSTR name) noexcept;
  static long FindKey(const Section& section, std::string_view name) noexcept;
  static long FindKey(const Section& section, const CIniNameKey& key, std::string_view name) noexcept;
  // Prepare allocates (throws std::bad_alloc) and makes room; Commit cannot
  // fail. Every change is made this way, so that running out of memory
  // leaves the table as it was.
  PendingSection PrepareSection(std::string_view name, CIniArena* arena, bool inPlace);
  void CommitSection(PendingSection&& pending) noexcept;
  static PendingKey PrepareKey(Section& section, std::string_view name,
                               std::initializer_list<std::string_view> value, bool comment, size_t room,
                               CIniArena* arena);
  static void CommitKey(Section& section, PendingKey&& pending) noexcept;
  void ParseLine(char* line, char* stop, size_t& current);
  void AddLoadedKey(Section& section, std::string_view name, std::string_view value, bool comment);
  static void IndexLoadedKeys(Section& section);
  // Sets keys of distinct names in one section, all or nothing.
  template <class Items>
  BOOL Assign(LPCTSTR section, size_t count, Items&& item, bool refused) noexcept;

  CIniArena m_arena;  // the texts of the loaded file; outlives the records
  std::vector<Section, CLocalHeapAllocator<Section>> m_sections;  // empty: section 0 only
  CIniNameIndex m_index;  // section names
};
