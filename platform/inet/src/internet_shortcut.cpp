// The Internet Shortcut object: a URL in memory, loaded from and saved to a
// ".url" file.
#include "inet/src/internet_shortcut.h"

#include "com/internal/object.h"
#include "file/internal/replace.h"

#include <cstring>

#include <fileapi.h>
#include <shellapi.h>
#include <winbase.h>
#include <winnls.h>

namespace tw::inet {
namespace {

// Larger files are not shortcuts; refusing them bounds what Load reads.
constexpr DWORD kMaxFileBytes = 1u << 20;
constexpr OLECHAR kDefaultPrompt[] = u"*.url";

// Call it right after the failing call, before another one can change the last error. NO_ERROR
// needs its own case because HRESULT_FROM_WIN32(0) is S_OK, which would report a failure as
// success.
HRESULT error_from_last() {
  DWORD err = GetLastError();
  switch (err) {
    case ERROR_FILE_NOT_FOUND: return STG_E_FILENOTFOUND;
    case ERROR_PATH_NOT_FOUND: return STG_E_PATHNOTFOUND;
    case ERROR_ACCESS_DENIED: return STG_E_ACCESSDENIED;
    case NO_ERROR: return E_FAIL;
    default: return HRESULT_FROM_WIN32(err);
  }
}

std::optional<std::string> ansi_path(LPCOLESTR name) {
  if (!name || !*name) return std::nullopt;
  // With a length of -1 the count includes the NUL: "a.url" gives 6, and the string is cut to 5 at
  // the end. A count of 0 is a failed conversion, 1 an empty name.
  int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, name, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

HRESULT read_file(const std::string& path, std::string* bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return error_from_last();
  HRESULT hr = S_OK;
  DWORD size = GetFileSize(h, nullptr);
  if (size == INVALID_FILE_SIZE || size > kMaxFileBytes) {
    hr = E_FAIL;
  } else {
    bytes->assign(size, '\0');
    DWORD got = 0;
    // The error is taken before CloseHandle, which could replace it. An empty file skips the read
    // and succeeds with no bytes.
    if (size && !ReadFile(h, bytes->data(), size, &got, nullptr)) hr = error_from_last();
    // The file may have shrunk since its size was taken; only the bytes read are kept.
    bytes->resize(got);
  }
  CloseHandle(h);
  return hr;
}

// Saves through the layer's temp-then-replace; the target is untouched on
// failure.
HRESULT write_file(const std::string& path, const std::string& bytes) {
  if (tw::detail::replace_file_contents(path.c_str(), bytes)) return S_OK;
  HRESULT hr = error_from_last();
  // E_FAIL stands for a failure that left no last error; the caller then gets a storage error for
  // it.
  return hr == E_FAIL ? STG_E_WRITEFAULT : hr;
}

// A scheme is a letter followed by letters, digits, '+', '-' or '.', up to the first ':'.
// "mailto:x" has one, "1a:x" and ":x" have none.
bool has_scheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return true;
}

// Only s is folded, so prefix must be given in lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

// Holds the URL, the file it belongs to and whether it changed since the last Load or remembered
// Save. The text format itself is left to parse_url_file and format_url_file.
class InternetShortcut final : public tw::com::Object<IUniformResourceLocatorA, IPersistFile> {
 public:
  void* Find(REFIID riid) override {
    if (riid == IID_IUniformResourceLocatorA) return static_cast<IUniformResourceLocatorA*>(this);
    // IPersist is the base of IPersistFile, so the same pointer serves both ids.
    if (riid == IID_IPersistFile || riid == IID_IPersist) return static_cast<IPersistFile*>(this);
    return nullptr;
  }

  // IUniformResourceLocatorA
  STDMETHODIMP SetURL(LPCSTR url, DWORD flags) override {
    std::string text = url ? url : "";
    // The URL is saved as one line of a text file; a line break inside it would split the value.
    if (text.find_first_of("\r\n") != std::string::npos) return E_INVALIDARG;
    if (!text.empty() && (flags & IURL_SETURL_FL_GUESS_PROTOCOL) && !has_scheme(text)) {
      if (starts_with_nocase(text, "www.")) text = "http://" + text;
      else if (starts_with_nocase(text, "ftp.")) text = "ftp://" + text;
      else if (flags & IURL_SETURL_FL_USE_DEFAULT_PROTOCOL) text = "http://" + text;
    }
    // Compared after the prefix is added. Setting the same URL again leaves the flag as it was.
    if (text != m_url) m_dirty = true;
    m_url = std::move(text);
    return S_OK;
  }
  STDMETHODIMP GetURL(LPSTR* out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (m_url.empty()) return S_FALSE;
    // The caller owns the copy and releases it with CoTaskMemFree.
    auto* copy = static_cast<LPSTR>(CoTaskMemAlloc(m_url.size() + 1));
    if (!copy) return E_OUTOFMEMORY;
    std::memcpy(copy, m_url.c_str(), m_url.size() + 1);
    *out = copy;
    return S_OK;
  }
  STDMETHODIMP InvokeCommand(PURLINVOKECOMMANDINFOA info) override {
    if (!info || info->dwcbSize < sizeof(URLINVOKECOMMANDINFOA)) return E_INVALIDARG;
    if (m_url.empty()) return E_FAIL;
    LPCSTR verb = (info->dwFlags & IURL_INVOKECOMMAND_FL_USE_DEFAULT_VERB) || !info->pcszVerb ? "open" : info->pcszVerb;
    HINSTANCE r = ShellExecuteA(info->hwndParent, verb, m_url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteA's result is a status in the shape of a handle: values up to 32 are errors.
    return reinterpret_cast<std::uintptr_t>(r) > 32 ? S_OK : E_FAIL;
  }

  // IPersist
  STDMETHODIMP GetClassID(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_InternetShortcut;
    return S_OK;
  }

  // IPersistFile
  STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
  STDMETHODIMP Load(LPCOLESTR name, DWORD) override {
    auto path = ansi_path(name);
    if (!path) return E_INVALIDARG;
    std::string bytes;
    HRESULT hr = read_file(*path, &bytes);
    if (FAILED(hr)) return hr;
    // Reached only after a successful read, so a failed Load leaves the object unchanged. A file
    // without a URL value still loads, as an empty URL.
    m_url = parse_url_file(bytes).value_or(std::string());
    m_file.assign(name);
    m_dirty = false;
    return S_OK;
  }
  STDMETHODIMP Save(LPCOLESTR name, BOOL remember) override {
    // A null name means the current file; with none set, the empty path below ends in E_FAIL.
    std::u16string target = name ? std::u16string(name) : m_file;
    auto path = ansi_path(target.c_str());
    if (!path) return name ? E_INVALIDARG : E_FAIL;
    HRESULT hr = write_file(*path, format_url_file(m_url));
    if (FAILED(hr)) return hr;
    // Saving under another name without remember writes a copy: the current file and the changed
    // flag stay as they are.
    if (!name || remember) {
      m_file = std::move(target);
      m_dirty = false;
    }
    return S_OK;
  }
  STDMETHODIMP SaveCompleted(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP GetCurFile(LPOLESTR* out) override {
    if (!out) return E_POINTER;
    // The conditional yields a temporary string in both cases; binding it to the reference keeps
    // it alive until the function returns.
    const std::u16string& name = m_file.empty() ? std::u16string(kDefaultPrompt) : m_file;
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
    if (!copy) {
      *out = nullptr;
      return E_OUTOFMEMORY;
    }
    std::memcpy(copy, name.c_str(), (name.size() + 1) * sizeof(OLECHAR));
    *out = copy;
    // S_FALSE tells the caller that the name is the default prompt and not a real file.
    return m_file.empty() ? S_FALSE : S_OK;
  }

 private:
  std::string m_url;
  std::u16string m_file;
  bool m_dirty = false;
};

}  // namespace

HRESULT create_internet_shortcut(REFIID riid, void** ppv) {
  return tw::com::CreateInstance<InternetShortcut>(riid, ppv);
}

}  // namespace tw::inet
