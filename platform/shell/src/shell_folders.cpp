// The shell's namespace: the desktop folder, the history folder with its
// date groups and sites, and their enumerators (contract in shlobj.h).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <shlobj.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "com/internal/object.h"
#include "file/internal/paths.h"
#include "shell/internal/history_source.h"
#include "shell/src/shell_items.h"
#include "text/internal/codepage.h"

namespace tw::shell {
namespace {

// The code page number of UTF-8, for to_utf16.
constexpr UINT kUtf8 = 65001;

// Null until set_history_source is called, and history_visits then gives an empty list.
HistorySource& source() {
  static HistorySource s = nullptr;
  return s;
}

// Joins the two halves into one count of 100-nanosecond ticks in UTC, the form local_day takes.
std::uint64_t now_filetime() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// STRRET_CSTR when the text fits, else STRRET_WSTR.
HRESULT give_ansi(const std::string& text, STRRET* out) {
  // cStr holds MAX_PATH bytes with the NUL, so 259 characters still fit and 260 go the wide way.
  // There the caller owns pOleStr and frees it with CoTaskMemFree; text that cannot be converted
  // comes out as an empty string.
  if (text.size() < MAX_PATH) {
    out->uType = STRRET_CSTR;
    std::memcpy(out->cStr, text.c_str(), text.size() + 1);
    return S_OK;
  }
  auto w = tw::detail::to_utf16(tw::detail::ansi_code_page(), text);
  const std::u16string wide = w ? w->text : std::u16string();
  auto* s = static_cast<LPWSTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(WCHAR)));
  if (!s) return E_OUTOFMEMORY;
  std::memcpy(s, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
  out->uType = STRRET_WSTR;
  out->pOleStr = s;
  return S_OK;
}

// For page titles and addresses, which are kept as UTF-8 and might lose characters in the ANSI
// code page. The string is allocated with CoTaskMemAlloc and passes to the caller.
HRESULT give_wide(const std::string& utf8, STRRET* out) {
  auto w = tw::detail::to_utf16(kUtf8, utf8);
  const std::u16string wide = w ? w->text : std::u16string();
  auto* s = static_cast<LPWSTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(WCHAR)));
  if (!s) return E_OUTOFMEMORY;
  std::memcpy(s, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
  out->uType = STRRET_WSTR;
  out->pOleStr = s;
  return S_OK;
}

// Indexed by day number modulo 7. Day 0 of local_day is 1 January 1601, a Monday, so the list has
// to start with Monday.
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The date group a visit's day falls in, seen from today.
ShellItem group_of(std::uint32_t day, std::uint32_t today) {
  // With today 16, a Wednesday: day 16 gives "Today", day 14 gives "Monday", day 9 gives "Last
  // Week" with days 7 to 13, and day 3 gives "2 Weeks Ago" with days 0 to 6. A day after today
  // counts as today, which also keeps the unsigned subtraction of weeks from wrapping.
  ShellItem g;
  g.kind = ItemKind::kGroup;
  day = std::min(day, today);
  if (day == today) {
    g.first_day = g.last_day = today;
    g.name = "Today";
  } else if (day / 7 == today / 7) {
    g.first_day = g.last_day = day;
    g.name = kDayNames[day % 7];
  } else {
    const std::uint32_t weeks = today / 7 - day / 7;
    g.first_day = day / 7 * 7;
    g.last_day = g.first_day + 6;
    g.name = weeks == 1 ? "Last Week" : std::to_string(weeks) + " Weeks Ago";
  }
  return g;
}

// Both ends are inclusive. The day is capped at today just as in group_of; otherwise a visit
// stamped in the future would make a "Today" group and then be absent from it.
bool in_range(std::uint32_t day, std::uint32_t today, std::uint32_t first, std::uint32_t last) {
  day = std::min(day, today);
  return day >= first && day <= last;
}

// An item too long for its 16-bit size is left out, and the rest of the list is still given.
std::vector<std::string> encoded(const std::vector<ShellItem>& items) {
  std::vector<std::string> out;
  out.reserve(items.size());
  for (const ShellItem& item : items) {
    if (auto bytes = encode_item(item)) out.push_back(std::move(*bytes));
  }
  return out;
}

// Walks a snapshot of encoded items, so later changes to the history or the disk don't affect it.
// m_at never exceeds the number of items.
class ItemEnum final : public tw::com::Object<IEnumIDList> {
 public:
  explicit ItemEnum(std::vector<std::string> items, std::size_t at = 0) : m_items(std::move(items)), m_at(at) {}

  STDMETHODIMP Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    if (!rgelt) return E_POINTER;
    ULONG n = 0;
    while (n < celt && m_at < m_items.size()) {
      LPITEMIDLIST list = make_item_list(&m_items[m_at], 1);
      if (!list) return n ? S_FALSE : E_OUTOFMEMORY;
      rgelt[n++] = list;
      ++m_at;
    }
    if (fetched) *fetched = n;
    // With 3 items left, asking for 5 gives 3 lists and S_FALSE; asking for 3 gives S_OK. Each
    // list is an allocation of its own that the caller frees.
    return n == celt ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG celt) override {
    // Cannot wrap, as m_at stays at or below the size. Skipping 5 with 3 left moves to the end and
    // returns S_FALSE.
    const std::size_t left = m_items.size() - m_at;
    m_at += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_at = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumIDList** out) override {
    if (!out) return E_POINTER;
    // The copy gets the items and the current position, and from then on the two advance
    // independently.
    return tw::com::CreateInstance<ItemEnum>(IID_IEnumIDList, reinterpret_cast<void**>(out), m_items, m_at);
  }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IEnumIDList) ? static_cast<IEnumIDList*>(this) : nullptr;
  }

 private:
  std::vector<std::string> m_items;
  std::size_t m_at;
};

HRESULT give_enum(std::vector<std::string> items, IEnumIDList** out) {
  return tw::com::CreateInstance<ItemEnum>(IID_IEnumIDList, reinterpret_cast<void**>(out), std::move(items));
}

// Worked out afresh on each call: the item's bytes don't record whether a path is a folder, so the
// disk is asked. A path that cannot be converted or found still counts as part of the file system,
// but not as a folder.
SFGAOF attributes_of(const ShellItem& item) {
  switch (item.kind) {
    case ItemKind::kFile: {
      auto path = tw::detail::to_linux_path(item.path);
      struct stat st {};
      const bool folder = path && ::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return SFGAO_FILESYSTEM | (folder ? SFGAO_FOLDER : 0);
    }
    case ItemKind::kHistory:
    case ItemKind::kGroup: return SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    case ItemKind::kSite: return SFGAO_FOLDER;
    case ItemKind::kPage: return 0;
  }
  return 0;
}

HRESULT display_name(const SHITEMID* id, const ShellItem& item, SHGDNF flags, STRRET* out) {
  switch (item.kind) {
    case ItemKind::kFile: {
      if (flags & SHGDN_FORPARSING) return give_ansi(item.path, out);
      // "C:\Docs\a.txt" is shown as "a.txt". A path that ends in its backslash, such as "C:\", is
      // shown whole, since nothing follows the last backslash.
      const std::size_t slash = item.path.find_last_of('\\');
      const std::string name = slash == std::string::npos || slash + 1 == item.path.size()
                                   ? item.path
                                   : item.path.substr(slash + 1);
      return give_ansi(name, out);
    }
    case ItemKind::kHistory: return give_ansi("History", out);
    case ItemKind::kGroup: return give_ansi(item.name, out);
    case ItemKind::kSite:
      (void)id;
      // The name is not copied: the caller reads it out of the item. encode_item puts it after 2
      // size bytes, the tag, the kind letter and two 4-byte days, that is at byte 12, and
      // kSiteNameOffset has to agree with that layout.
      out->uType = STRRET_OFFSET;
      out->uOffset = kSiteNameOffset;
      return S_OK;
    case ItemKind::kPage:
      // A page without a title is shown by its address, and parsing names are the address even
      // when there is a title.
      return give_wide((flags & SHGDN_FORPARSING) || item.title.empty() ? item.url : item.title, out);
  }
  return E_INVALIDARG;
}

// Files compare by their full path, not by the short name display_name shows.
std::string name_for_compare(const ShellItem& item) {
  switch (item.kind) {
    case ItemKind::kFile: return item.path;
    case ItemKind::kHistory: return "History";
    case ItemKind::kGroup:
    case ItemKind::kSite: return item.name;
    case ItemKind::kPage: return item.title.empty() ? item.url : item.title;
  }
  return {};
}

// What the folders have in common: attributes, names and comparisons of
// their children, and binding to history folders below them.
template <class Self>
class FolderBase : public tw::com::Object<IShellFolder> {
 public:
  STDMETHODIMP BindToStorage(LPCITEMIDLIST, LPBC, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST a, LPCITEMIDLIST b) override {
    // Just the last item of each list is compared; the items before it are taken to be the same
    // parent.
    auto ia = decode_item(last_item(a)), ib = decode_item(last_item(b));
    if (!ia || !ib) return E_INVALIDARG;
    const int c = lstrcmpiA(name_for_compare(*ia).c_str(), name_for_compare(*ib).c_str());
    // The order travels in the low 16 bits of a success code. For -1 that gives 0x0000FFFF, which
    // the caller casts back to short; without the step through USHORT the sign would spread and
    // make it a failure code.
    return static_cast<HRESULT>(static_cast<USHORT>(static_cast<short>(c < 0 ? -1 : c > 0 ? 1 : 0)));
  }
  STDMETHODIMP CreateViewObject(HWND, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, SFGAOF* inout) override {
    if (!inout || (cidl && !apidl)) return E_INVALIDARG;
    // Starts with all bits set, so each item can only take bits away and the result is what all
    // items share. With no items, the caller's mask stays as it was. An item that cannot be
    // decoded fails the call before the mask is touched.
    SFGAOF common = ~SFGAOF(0);
    for (UINT i = 0; i < cidl; ++i) {
      auto item = decode_item(last_item(apidl[i]));
      if (!item) return E_INVALIDARG;
      common &= attributes_of(*item);
    }
    *inout &= common;
    return S_OK;
  }
  STDMETHODIMP GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF flags, STRRET* out) override {
    if (!out) return E_POINTER;
    const SHITEMID* id = last_item(pidl);
    auto item = decode_item(id);
    // An empty list ends here too: last_item gives null for it, and decode_item refuses null.
    if (!item) return E_INVALIDARG;
    return display_name(id, *item, flags, out);
  }
  STDMETHODIMP SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST* out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IShellFolder) ? static_cast<IShellFolder*>(this) : nullptr;
  }
};

// The history folder at one level: the whole history, a date group or a
// site within a group.
class HistoryFolder final : public FolderBase<HistoryFolder> {
 public:
  HistoryFolder(ItemKind level, std::uint32_t first, std::uint32_t last, std::string site)
      : m_level(level), m_first(first), m_last(last), m_site(std::move(site)) {}

  STDMETHODIMP ParseDisplayName(HWND, LPBC, LPOLESTR, ULONG*, LPITEMIDLIST* ppidl, ULONG*) override {
    if (ppidl) *ppidl = nullptr;
    return E_NOTIMPL;
  }

  STDMETHODIMP EnumObjects(HWND, SHCONTF flags, IEnumIDList** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Groups and sites count as folders, pages as non-folders. A level whose kind was not asked
    // for yields an empty enumerator and success, not an error.
    const bool folders = flags & SHCONTF_FOLDERS, pages = flags & SHCONTF_NONFOLDERS;
    std::vector<ShellItem> items;
    const std::vector<HistoryVisit> visits = history_visits();
    // Taken once, so that all visits are grouped against the same day even if midnight passes
    // during the loop.
    const std::uint32_t today = local_day(now_filetime());
    if (m_level == ItemKind::kHistory && folders) {
      std::map<std::uint32_t, bool> seen;  // groups by first day
      for (const HistoryVisit& v : visits) {
        ShellItem g = group_of(local_day(v.last_visited), today);
        // The first day identifies a group: days of this week stand for themselves, and earlier
        // weeks start at a multiple of 7 before this week. emplace reports true just for the first
        // visit of a group, so later ones add nothing.
        if (seen.emplace(g.first_day, true).second) items.push_back(std::move(g));
      }
      // Newest group first: "Today", the earlier days of this week, then the weeks going back.
      std::stable_sort(items.begin(), items.end(),
                       [](const ShellItem& a, const ShellItem& b) { return a.first_day > b.first_day; });
    } else if (m_level == ItemKind::kGroup && folders) {
      std::map<std::string, bool> seen;
      for (const HistoryVisit& v : visits) {
        // Visits are matched by the stored day range, not by the group's name.
        if (!in_range(local_day(v.last_visited), today, m_first, m_last)) continue;
        ShellItem s;
        s.kind = ItemKind::kSite;
        s.first_day = m_first;
        s.last_day = m_last;
        s.name = site_of(v.url);
        // One item per site, in the order in which the sites first occur among the visits.
        if (seen.emplace(s.name, true).second) items.push_back(std::move(s));
      }
    } else if (m_level == ItemKind::kSite && pages) {
      for (const HistoryVisit& v : visits) {
        // The site is derived from the address again, with the same site_of that named the site
        // item, so the two must keep giving equal text. Pages are not merged: each matching visit
        // gives an item, in the source's order.
        if (!in_range(local_day(v.last_visited), today, m_first, m_last) || site_of(v.url) != m_site) continue;
        ShellItem p;
        p.kind = ItemKind::kPage;
        p.url = v.url;
        p.title = v.title;
        items.push_back(std::move(p));
      }
    }
    return give_enum(encoded(items), out);
  }

  STDMETHODIMP BindToObject(LPCITEMIDLIST pidl, LPBC, REFIID riid, void** ppv) override {
    return bind_below(m_level, m_first, m_last, m_site, pidl, riid, ppv);
  }

  // Binds to the folder the items of list name, starting at a level of the
  // history folder.
  static HRESULT bind_below(ItemKind level, std::uint32_t first, std::uint32_t last, std::string site,
                            LPCITEMIDLIST list, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    bool any = false, bad = false;
    // level, first, last and site serve as the state of the walk. From the history, a group of
    // days 7 to 13 followed by the site "example.com" ends at site level with that range and name.
    // Steps must go down one level at a time, so a site straight below the history, or a page
    // anywhere, makes the list invalid. Returning false ends the walk.
    for_each_item(list, [&](const SHITEMID* id) {
      auto item = decode_item(id);
      any = true;
      if (!item) return !(bad = true);
      if (level == ItemKind::kHistory && item->kind == ItemKind::kGroup) {
        level = ItemKind::kGroup;
        first = item->first_day;
        last = item->last_day;
      } else if (level == ItemKind::kGroup && item->kind == ItemKind::kSite) {
        // The day range stays the one of the group above; the copy inside the site item is not
        // read here.
        level = ItemKind::kSite;
        site = item->name;
      } else {
        bad = true;
      }
      return !bad;
    });
    // An empty list names no folder below this one and is refused.
    if (!any || bad) return E_INVALIDARG;
    return tw::com::CreateInstance<HistoryFolder>(riid, ppv, level, first, last, std::move(site));
  }

 private:
  ItemKind m_level;
  std::uint32_t m_first, m_last;
  std::string m_site;
};

// The root of the namespace. It parses and lists files by full path, and it leads into the history
// when a list begins with the history item; its own enumeration does not include that item.
class DesktopFolder final : public FolderBase<DesktopFolder> {
 public:
  STDMETHODIMP ParseDisplayName(HWND, LPBC, LPOLESTR name, ULONG* eaten, LPITEMIDLIST* ppidl,
                                ULONG* attributes) override {
    if (!ppidl) return E_POINTER;
    *ppidl = nullptr;
    if (!name) return E_INVALIDARG;
    std::u16string_view wide(reinterpret_cast<const char16_t*>(name));
    auto ansi = tw::detail::from_utf16(tw::detail::ansi_code_page(), wide);
    // used_default means a character had no ANSI counterpart and was replaced. The path would then
    // name a different file, so it is refused.
    if (!ansi || ansi->used_default) return E_INVALIDARG;
    const std::string& path = ansi->text;
    // "C:\x" and "C:/x" pass; "C:x", relative names and "\\server\x" do not.
    const bool absolute = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                          path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    if (!absolute) return E_INVALIDARG;
    auto linux_path = tw::detail::to_linux_path(path);
    struct stat st {};
    if (!linux_path || ::stat(linux_path->c_str(), &st) != 0) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    ShellItem item;
    // The kind is left at its default, which has to be ItemKind::kFile for encode_item to write
    // the path.
    item.path = path;
    auto bytes = encode_item(item);
    if (!bytes) return E_INVALIDARG;
    *ppidl = make_item_list(&*bytes, 1);
    if (!*ppidl) return E_OUTOFMEMORY;
    // The name is taken whole or not at all, so the count is its full length without the NUL.
    if (eaten) *eaten = static_cast<ULONG>(wide.size());
    // On entry the mask says which attributes the caller wants; those the item lacks are cleared.
    if (attributes) *attributes &= attributes_of(item);
    return S_OK;
  }

  STDMETHODIMP EnumObjects(HWND, SHCONTF flags, IEnumIDList** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::vector<std::string> items;
    char folder[MAX_PATH];
    // When the desktop's path is unknown or cannot be converted, the caller still gets an
    // enumerator, an empty one.
    auto linux_folder = SHGetSpecialFolderPathA(nullptr, folder, CSIDL_DESKTOPDIRECTORY, FALSE)
                            ? tw::detail::to_linux_path(folder)
                            : std::nullopt;
    if (linux_folder) {
      std::vector<std::string> names;
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(*linux_folder, ec)) {
        // An entry whose type cannot be read gives false and is treated as a file.
        const bool is_folder = entry.is_directory(ec);
        if (is_folder ? !(flags & SHCONTF_FOLDERS) : !(flags & SHCONTF_NONFOLDERS)) continue;
        names.push_back(entry.path().filename().string());
      }
      // The directory is read in no particular order; sorting makes the result repeatable. The
      // order is by bytes, so "B" comes before "a".
      std::sort(names.begin(), names.end());
      for (const std::string& n : names) {
        ShellItem item;
        // Items hold the full path in the platform's form, since that is what attributes_of
        // converts and looks up.
        item.path = std::string(folder) + "\\" + n;
        if (auto bytes = encode_item(item)) items.push_back(std::move(*bytes));
      }
    }
    return give_enum(std::move(items), out);
  }

  STDMETHODIMP BindToObject(LPCITEMIDLIST pidl, LPBC, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    auto first = decode_item(reinterpret_cast<const SHITEMID*>(pidl));
    if (!first) return E_INVALIDARG;
    if (first->kind == ItemKind::kHistory) {
      USHORT cb;
      // Items are packed without padding, so the size is copied out rather than read through a
      // pointer that may be misaligned. The history item takes 4 bytes (size, tag and 'H'), which
      // puts the next size at byte 4.
      std::memcpy(&cb, pidl, sizeof cb);
      auto rest = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pidl) + cb);
      USHORT next;
      std::memcpy(&next, rest, sizeof next);
      // A zero size ends the list, so the history itself is meant. bind_below would refuse the
      // empty rest, hence the separate case. The day range 0 to 0 is not used at this level.
      if (next == 0) return tw::com::CreateInstance<HistoryFolder>(riid, ppv, ItemKind::kHistory, 0u, 0u, "");
      return HistoryFolder::bind_below(ItemKind::kHistory, 0, 0, "", rest, riid, ppv);
    }
    if (first->kind == ItemKind::kFile && (attributes_of(*first) & SFGAO_FOLDER)) {
      tw::detail::fixme("IShellFolder::BindToObject of a file-system folder");
      return E_NOTIMPL;
    }
    return E_INVALIDARG;
  }
};

}  // namespace

// Takes effect at the next EnumObjects; enumerators already handed out keep their items. Null
// empties the history.
void set_history_source(HistorySource s) { source() = s; }

std::vector<HistoryVisit> history_visits() { return source() ? source()() : std::vector<HistoryVisit>(); }

}  // namespace tw::shell

HRESULT SHGetDesktopFolder(IShellFolder** ppshf) {
  if (!ppshf) return E_POINTER;
  // A new object on each call, which the caller releases; the folder has no fields, so instances
  // are interchangeable.
  return tw::com::CreateInstance<tw::shell::DesktopFolder>(IID_IShellFolder, reinterpret_cast<void**>(ppshf));
}

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* ppidl) {
  using tw::shell::ItemKind;
  using tw::shell::ShellItem;
  if (!ppidl) return E_INVALIDARG;
  *ppidl = nullptr;
  std::optional<std::string> item;
  // The create flag is masked out just to choose the case. The desktop directory case passes csidl
  // on with the flag still in it.
  switch (csidl & ~CSIDL_FLAG_CREATE) {
    // The desktop is the root, so its list has no items: just the two zero bytes of the
    // terminator, which still have to be allocated.
    case CSIDL_DESKTOP: *ppidl = tw::shell::make_item_list(nullptr, 0); return *ppidl ? S_OK : E_OUTOFMEMORY;
    case CSIDL_HISTORY: {
      ShellItem h;
      h.kind = ItemKind::kHistory;
      item = tw::shell::encode_item(h);
      break;
    }
    case CSIDL_DESKTOPDIRECTORY: {
      char folder[MAX_PATH];
      if (!SHGetSpecialFolderPathA(nullptr, folder, csidl, FALSE)) return E_FAIL;
      ShellItem f;
      f.path = folder;
      item = tw::shell::encode_item(f);
      break;
    }
    default: tw::detail::fixme("SHGetSpecialFolderLocation " + std::to_string(csidl)); return E_INVALIDARG;
  }
  // encode_item gives nothing when the item is too long for its size field.
  if (!item) return E_FAIL;
  *ppidl = tw::shell::make_item_list(&*item, 1);
  return *ppidl ? S_OK : E_OUTOFMEMORY;
}
