// The URL history object and its enumerator over the store.
#include "inet/src/url_history.h"

#include <cstring>
#include <string>
#include <vector>

#include "com/internal/object.h"
#include "inet/internal/url_history.h"
#include "text/internal/codepage.h"

namespace tw::inet {
namespace {

constexpr UINT kUtf8 = 65001;

// Null and text that can't be converted both come back as an empty string.
std::string to_utf8(LPCOLESTR s) {
  if (!s) return {};
  std::u16string_view w(reinterpret_cast<const char16_t*>(s));
  auto out = tw::detail::from_utf16(kUtf8, w);
  return out ? out->text : std::string();
}

// A copy from the shell allocator, or nullptr when memory ran out.
LPWSTR task_string(const std::string& utf8) {
  auto w = tw::detail::to_utf16(kUtf8, utf8);
  // Text that fails to convert becomes an allocated empty string, which keeps nullptr for lack of
  // memory alone.
  const std::u16string text = w ? w->text : std::u16string();
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return out;
}

FILETIME filetime(std::uint64_t v) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return ft;
}

// Fills a STATURL; false when a string could not be allocated (nothing
// is left allocated then).
bool fill(const HistoryEntry& e, DWORD flags, STATURL* out) {
  LPWSTR url = nullptr, title = nullptr;
  // Both strings are allocated before anything is written to the output, so a failure leaves the
  // caller's structure as it was. An empty title is given as a null pointer, not as an empty
  // string.
  if (!(flags & STATURL_QUERYFLAG_NOURL) && !(url = task_string(e.url))) return false;
  if (!(flags & STATURL_QUERYFLAG_NOTITLE) && !e.title.empty() && !(title = task_string(e.title))) {
    // The URL may be null here when the flags left it out; CoTaskMemFree accepts that.
    CoTaskMemFree(url);
    return false;
  }
  out->cbSize = sizeof(STATURL);
  out->pwcsUrl = url;
  out->pwcsTitle = title;
  out->ftLastVisited = filetime(e.last_visited);
  out->ftLastUpdated = filetime(e.last_visited);
  out->ftExpires = filetime(0);
  out->dwFlags = STATURLFLAG_ISTOPLEVEL;
  return true;
}

// Walks a snapshot of the history taken when it was created, so visits added or deleted later
// don't show. m_at is the index of the next entry to look at, and advance() moves it over entries
// the filter rejects without consuming the match it stops on.
class UrlEnum final : public tw::com::Object<IEnumSTATURL> {
 public:
  explicit UrlEnum(std::vector<HistoryEntry> entries, std::string filter = {}, std::size_t at = 0)
      : m_entries(std::move(entries)), m_filter(std::move(filter)), m_at(at) {}

  STDMETHODIMP Next(ULONG celt, LPSTATURL rgelt, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    if (!rgelt) return E_POINTER;
    ULONG n = 0;
    while (n < celt && advance()) {
      if (!fill(m_entries[m_at], 0, &rgelt[n])) return n ? S_FALSE : E_OUTOFMEMORY;
      // Moves on only after the entry was filled, so one that ran out of memory is still the next
      // to be read.
      ++m_at;
      ++n;
    }
    if (fetched) *fetched = n;
    // Asking for 5 with 3 matches left fills 3 and gives S_FALSE; asking for 0 gives S_OK.
    return n == celt ? S_OK : S_FALSE;
  }
  // Counts only entries that pass the filter, as Next does.
  STDMETHODIMP Skip(ULONG celt) override {
    for (ULONG i = 0; i < celt; ++i) {
      if (!advance()) return S_FALSE;
      ++m_at;
    }
    return S_OK;
  }
  STDMETHODIMP Reset() override {
    m_at = 0;
    return S_OK;
  }
  // The clone gets its own copy of the entries, the filter and the position, so the two then move
  // independently.
  STDMETHODIMP Clone(IEnumSTATURL** out) override {
    if (!out) return E_POINTER;
    return tw::com::CreateInstance<UrlEnum>(IID_IEnumSTATURL, reinterpret_cast<void**>(out), m_entries, m_filter,
                                            m_at);
  }
  STDMETHODIMP SetFilter(LPCOLESTR filter, DWORD) override {
    m_filter = to_utf8(filter);
    return S_OK;
  }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IEnumSTATURL) ? static_cast<IEnumSTATURL*>(this) : nullptr;
  }

 private:
  // Moves to the next entry the filter lets through; false at the end.
  bool advance() {
    while (m_at < m_entries.size() && m_entries[m_at].url.compare(0, m_filter.size(), m_filter) != 0) ++m_at;
    return m_at < m_entries.size();
  }

  std::vector<HistoryEntry> m_entries;
  std::string m_filter;
  std::size_t m_at;
};

// Has no state of its own: each method converts its strings to UTF-8 and hands over to the
// history_ functions, so separate objects work on the same history.
class UrlHistory final : public tw::com::Object<IUrlHistoryStg2> {
 public:
  STDMETHODIMP AddUrl(LPCOLESTR url, LPCOLESTR title, DWORD flags) override {
    if (!url || !*url) return E_INVALIDARG;
    if (flags & ADDURL_ADDTOCACHE) return S_OK;
    history_add_visit(to_utf8(url), to_utf8(title));
    return S_OK;
  }
  STDMETHODIMP DeleteUrl(LPCOLESTR url, DWORD) override {
    if (!url) return E_INVALIDARG;
    // S_FALSE is a success code, so callers that test with SUCCEEDED don't notice when nothing was
    // deleted.
    return history_delete(to_utf8(url)) ? S_OK : S_FALSE;
  }
  STDMETHODIMP QueryUrl(LPCOLESTR url, DWORD flags, LPSTATURL out) override {
    if (!url) return E_INVALIDARG;
    const auto e = history_find(to_utf8(url));
    if (!e) return STG_E_FILENOTFOUND;
    // Without an output structure the call only tells whether the URL is in the history.
    if (!out) return S_OK;
    return fill(*e, flags, out) ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHODIMP BindToObject(LPCOLESTR, REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP EnumUrls(IEnumSTATURL** out) override {
    if (!out) return E_POINTER;
    // The snapshot for the enumerator is taken here.
    return tw::com::CreateInstance<UrlEnum>(IID_IEnumSTATURL, reinterpret_cast<void**>(out), history_entries());
  }
  STDMETHODIMP AddUrlAndNotify(LPCOLESTR url, LPCOLESTR title, DWORD flags, BOOL write_history, IOleCommandTarget*,
                               IUnknown*) override {
    // With write_history off the URL is still checked, but nothing is recorded.
    if (!write_history) return url && *url ? S_OK : E_INVALIDARG;
    return AddUrl(url, title, flags);
  }
  STDMETHODIMP ClearHistory() override {
    history_clear();
    return S_OK;
  }

 protected:
  void* Find(REFIID riid) override {
    // One pointer serves both interfaces because IUrlHistoryStg2 derives from IUrlHistoryStg.
    if (IsEqualIID(riid, IID_IUrlHistoryStg2) || IsEqualIID(riid, IID_IUrlHistoryStg))
      return static_cast<IUrlHistoryStg2*>(this);
    return nullptr;
  }
};

}  // namespace

HRESULT create_url_history(REFIID riid, void** ppv) { return tw::com::CreateInstance<UrlHistory>(riid, ppv); }

}  // namespace tw::inet
