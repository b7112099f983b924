/*
 * Serves a browser's travel log to COM callers as ITravelLogStg. CreateTravelLogStg makes a
 * Storage over the given log; Storage copies entries out of it and hands them on singly as an
 * Entry or as a list inside an EntryEnum. Both own their copies, so they need neither the log nor
 * the storage afterwards. Storage itself reads the log by reference and relies on the reference it
 * holds on the owner. Creating, finding, removing and travelling to entries answer E_NOTIMPL.
 */
#include "engine/src/com_browser_travel.h"

#include <cwchar>
#include <string>
#include <vector>

#include <com/object.h>

#include "engine/src/com_browser_util.h"
#include "base/internal/fixme.h"

namespace tw::engine::com {
namespace {

// A CoTaskMemAlloc'd, terminated copy of the UTF-8 text; nullptr when out of
// memory.
LPWSTR TaskString(const std::string& text) {
  BSTR wide = Utf8ToBstr(text);
  if (!wide) return nullptr;
  // SysStringLen leaves out the terminator, so one more character is allocated: a title of 5
  // characters takes 12 bytes, with the zero at index 5.
  const UINT n = SysStringLen(wide);
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((n + 1) * sizeof(WCHAR)));
  if (out) {
    std::copy(wide, wide + n, out);
    out[n] = 0;
  }
  SysFreeString(wide);
  return out;
}

// The shared ending of members that are not implemented; those with an out pointer clear it before
// coming here.
HRESULT Gap(const char* what) {
  tw::detail::fixme(what);
  return E_NOTIMPL;
}

class Entry final : public tw::com::Object<ITravelLogEntry> {
 public:
  explicit Entry(TravelEntry entry) : m_entry(std::move(entry)) {}

  STDMETHODIMP GetTitle(LPWSTR* title) override { return Give(m_entry.title, title); }
  STDMETHODIMP GetURL(LPWSTR* url) override { return Give(m_entry.url, url); }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_ITravelLogEntry) ? static_cast<ITravelLogEntry*>(this) : nullptr;
  }

 private:
  // The string handed out is the caller's, to be freed with CoTaskMemFree.
  static HRESULT Give(const std::string& text, LPWSTR* out) {
    if (!out) return E_POINTER;
    *out = TaskString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  TravelEntry m_entry;
};

class EntryEnum final : public tw::com::Object<IEnumTravelLogEntry> {
 public:
  EntryEnum(std::vector<TravelEntry> entries, std::size_t next = 0) : m_entries(std::move(entries)), m_next(next) {}

  STDMETHODIMP Next(ULONG count, ITravelLogEntry** out, ULONG* fetched) override {
    // A caller asking for several entries needs fetched to learn how many slots were filled; for a
    // single one S_OK or S_FALSE already tells.
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    // m_next moves along with n, so the next call goes on where this one ended. With 3 entries and
    // m_next at 2, Next(2) fills out[0], sets fetched to 1 and answers S_FALSE.
    for (; n < count && m_next < m_entries.size(); ++n, ++m_next) {
      out[n] = new (std::nothrow) Entry(m_entries[m_next]);
      if (!out[n]) {
        for (ULONG i = 0; i < n; ++i) out[i]->Release();
        if (fetched) *fetched = 0;
        return E_OUTOFMEMORY;
      }
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    const std::size_t left = m_entries.size() - m_next;
    // Clamped so that m_next never passes the size, which keeps the subtraction above from
    // wrapping. With 4 entries and m_next at 3, Skip(5) stops at 4 and answers S_FALSE.
    m_next += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_next = 0;
    return S_OK;
  }
  // The clone starts at the same position and then moves on its own.
  STDMETHODIMP Clone(IEnumTravelLogEntry** e) override {
    if (!e) return E_POINTER;
    *e = new (std::nothrow) EntryEnum(m_entries, m_next);
    return *e ? S_OK : E_OUTOFMEMORY;
  }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IEnumTravelLogEntry) ? static_cast<IEnumTravelLogEntry*>(this) : nullptr;
  }

 private:
  std::vector<TravelEntry> m_entries;
  std::size_t m_next;
};

class Storage final : public tw::com::Object<ITravelLogStg> {
 public:
  Storage(const TravelLog& log, IUnknown* owner) : m_log(log), m_owner(owner) { m_owner->AddRef(); }

  STDMETHODIMP CreateEntry(LPCWSTR, LPCWSTR, ITravelLogEntry*, BOOL, ITravelLogEntry** entry) override {
    if (entry) *entry = nullptr;
    return Gap("ITravelLogStg::CreateEntry");
  }
  STDMETHODIMP TravelTo(ITravelLogEntry*) override { return Gap("ITravelLogStg::TravelTo"); }
  STDMETHODIMP EnumEntries(TLENUMF flags, IEnumTravelLogEntry** e) override {
    if (!e) return E_POINTER;
    *e = new (std::nothrow) EntryEnum(Entries(flags));
    return *e ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHODIMP FindEntries(TLENUMF, LPCWSTR, IEnumTravelLogEntry** e) override {
    if (e) *e = nullptr;
    return Gap("ITravelLogStg::FindEntries");
  }
  // Counts by building the same list an enumeration would get, so both agree for equal flags.
  STDMETHODIMP GetCount(TLENUMF flags, DWORD* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<DWORD>(Entries(flags).size());
    return S_OK;
  }
  STDMETHODIMP RemoveEntry(ITravelLogEntry*) override { return Gap("ITravelLogStg::RemoveEntry"); }
  STDMETHODIMP GetRelativeEntry(int offset, ITravelLogEntry** entry) override {
    if (!entry) return E_POINTER;
    const TravelEntry* e = m_log.Peek(offset);
    *entry = e ? new (std::nothrow) Entry(*e) : nullptr;
    return *entry ? S_OK : E_FAIL;
  }

 protected:
  ~Storage() override { m_owner->Release(); }
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_ITravelLogStg) ? static_cast<ITravelLogStg*>(this) : nullptr;
  }

 private:
  // Back entries nearest first, then the current one when asked for, then
  // forward entries nearest first.
  std::vector<TravelEntry> Entries(TLENUMF flags) const {
    std::vector<TravelEntry> out;
    // With back entries A (nearest) and B, current C and forward D, all three flags give A, B, C,
    // D.
    if (flags & TLEF_RELATIVE_BACK) out = m_log.BackEntries();
    // A log may have no current entry, hence the null test before the copy.
    if ((flags & TLEF_RELATIVE_INCLUDE_CURRENT) && m_log.Current()) out.push_back(*m_log.Current());
    if (flags & TLEF_RELATIVE_FORE) {
      std::vector<TravelEntry> fore = m_log.ForwardEntries();
      out.insert(out.end(), fore.begin(), fore.end());
    }
    return out;
  }

  const TravelLog& m_log;  // lives as long as the owner, which this holds
  // Counted: the constructor takes the reference and the destructor gives it back.
  IUnknown* m_owner;
};

}  // namespace

HRESULT CreateTravelLogStg(const TravelLog& log, IUnknown* owner, REFIID riid, void** ppv) {
  return tw::com::CreateInstance<Storage>(riid, ppv, log, owner);
}

}  // namespace tw::engine::com
