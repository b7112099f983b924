#include "inet/src/zonemanager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <winnls.h>
#include <winreg.h>

#include "base/internal/fixme.h"
#include "com/internal/object.h"

namespace tw::inet {
namespace {

// The trailing backslash is needed because zone_key appends the zone number directly.
constexpr char kZonesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\";

// What the Internet zone holds before anyone changes it: the platform's
// Medium template.
struct DefaultPolicy {
  DWORD action;
  DWORD policy;
};
// Consulted only when a default read finds nothing in the registry. An action that is in neither
// place is reported as not found, not as allowed or disallowed.
constexpr DefaultPolicy kInternetDefaults[] = {
    {URLACTION_DOWNLOAD_SIGNED_ACTIVEX, URLPOLICY_QUERY},
    {URLACTION_DOWNLOAD_UNSIGNED_ACTIVEX, URLPOLICY_DISALLOW},
    {URLACTION_ACTIVEX_RUN, URLPOLICY_ALLOW},
    {URLACTION_SCRIPT_RUN, URLPOLICY_ALLOW},
    {URLACTION_SCRIPT_JAVA_USE, URLPOLICY_ALLOW},
    {URLACTION_HTML_JAVA_RUN, URLPOLICY_ALLOW},
    {URLACTION_COOKIES, URLPOLICY_ALLOW},
    {URLACTION_COOKIES_SESSION, URLPOLICY_ALLOW},
    {URLACTION_JAVA_PERMISSIONS, URLPOLICY_JAVA_HIGH},
};

constexpr char kDefaultName[] = "Internet";
constexpr char kDefaultDescription[] = "This zone contains all Web sites you haven't placed in other zones";
constexpr char kDefaultIcon[] = "inetcpl.cpl#001313";

// The number is decimal, unlike the hexadecimal action names: zone 3 gives a path ending in
// "Zones\3".
std::string zone_key(DWORD zone) { return kZonesKey + std::to_string(zone); }

// The value name of an action is its number in uppercase hexadecimal, without prefix or padding:
// 0x1A02 becomes "1A02". A DWORD needs at most eight digits, so 16 bytes leave room for the NUL.
std::string action_name(DWORD action) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", action);
  return buf;
}

// Guards the methods that touch the registry, after their pointer checks. The built-in defaults
// describe the Internet zone alone, so supporting another zone needs defaults of its own as well
// as a change here.
bool zone_supported(DWORD zone) {
  if (zone == URLZONE_INTERNET) return true;
  tw::detail::fixme("IInternetZoneManager zone " + std::to_string(zone));
  return false;
}

// The roots a read looks in, in order, and the one a write goes to.
int read_roots(URLZONEREG reg, HKEY roots[2]) {
  switch (reg) {
    case URLZONEREG_HKLM: roots[0] = HKEY_LOCAL_MACHINE; return 1;
    case URLZONEREG_HKCU: roots[0] = HKEY_CURRENT_USER; return 1;
    default:
      roots[0] = HKEY_CURRENT_USER;
      roots[1] = HKEY_LOCAL_MACHINE;
      return 2;
  }
}
HKEY write_root(URLZONEREG reg) { return reg == URLZONEREG_HKLM ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// Returns the raw bytes of the first root that has the value, or nullopt when none does. A root
// whose key is missing or cannot be opened is passed over, as is one whose key lacks this value. A
// stored value of zero bytes still counts as found and ends the search.
std::optional<std::string> read_value(URLZONEREG reg, DWORD zone, const std::string& name, DWORD* type) {
  HKEY roots[2];
  int n = read_roots(reg, roots);
  for (int i = 0; i < n; ++i) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(roots[i], zone_key(zone).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) continue;
    DWORD size = 0;
    std::optional<std::string> out;
    if (RegQueryValueExA(key, name.c_str(), nullptr, type, nullptr, &size) == ERROR_SUCCESS) {
      std::string data(size, '\0');
      // The first query only asks for the size. If the value grows before this second one, the
      // call fails and this root counts as having no value; if it shrinks, size holds the new
      // length and the resize drops the excess.
      if (RegQueryValueExA(key, name.c_str(), nullptr, type, reinterpret_cast<LPBYTE>(data.data()), &size) ==
          ERROR_SUCCESS) {
        data.resize(size);
        out = data;
      }
    }
    RegCloseKey(key);
    if (out) return out;
  }
  return std::nullopt;
}

// Fewer than 4 bytes count as no value, so the callers' value_or default applies. From a longer
// value the first 4 bytes are taken.
std::optional<DWORD> read_dword(URLZONEREG reg, DWORD zone, const std::string& name) {
  DWORD type = 0;
  auto v = read_value(reg, zone, name, &type);
  if (!v || v->size() < 4) return std::nullopt;
  DWORD d = 0;
  std::memcpy(&d, v->data(), 4);
  return d;
}

// Creates the zone's key, with missing parents, if it is not there yet, so a first write needs no
// preparation. The status is that of the first step that failed.
LSTATUS write_value(URLZONEREG reg, DWORD zone, const std::string& name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  LSTATUS s = RegCreateKeyExA(write_root(reg), zone_key(zone).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr);
  if (s != ERROR_SUCCESS) return s;
  s = RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return s;
}

// A text longer than the field is cut to fit, as the field is all there is.
void to_wide(const std::string& text, WCHAR* out, int capacity) {
  // The sizes passed exclude the NUL, so n counts characters only. Empty text gives 0 and ends up
  // as a lone terminator in out.
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(n > 0 ? n : 0), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), n);
  // One place is reserved for the terminator: a capacity of 200 keeps at most 199 characters. The
  // capacity must be at least 1.
  size_t keep = std::min(wide.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(out, wide.data(), keep * sizeof(WCHAR));
  out[keep] = 0;
}

// Stops at the capacity as well as at a NUL, so a field filled to its last character without a
// terminator is not read past its end.
std::string from_wide(const WCHAR* text, int capacity) {
  int len = 0;
  while (len < capacity && text[len]) ++len;
  int n = WideCharToMultiByte(CP_ACP, 0, text, len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, len, out.data(), n, nullptr, nullptr);
  return out;
}

// The fallback covers only a missing value: a stored empty string is returned as empty.
std::string read_string(DWORD zone, const char* name, const char* fallback) {
  DWORD type = 0;
  auto v = read_value(URLZONEREG_DEFAULT, zone, name, &type);
  if (!v) return fallback;
  return std::string(v->c_str());  // up to its NUL, if it has one
}

HRESULT not_implemented(const char* method) {
  tw::detail::fixme(std::string("IInternetZoneManager::") + method);
  return E_NOTIMPL;
}

// Keeps the Win32 code inside the HRESULT: status 2, file not found, becomes 0x80070002.
HRESULT from_status(LSTATUS s) {
  if (s == ERROR_SUCCESS) return S_OK;
  return s == ERROR_ACCESS_DENIED ? E_ACCESSDENIED : HRESULT_FROM_WIN32(s);
}

class ZoneManager final : public tw::com::Object<IInternetZoneManager> {
 public:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IInternetZoneManager) ? static_cast<IInternetZoneManager*>(this) : nullptr;
  }

  STDMETHODIMP GetZoneAttributes(DWORD zone, ZONEATTRIBUTES* za) override {
    if (!za) return E_INVALIDARG;
    if (!zone_supported(zone)) return E_NOTIMPL;
    // Clearing the structure first leaves no old bytes of the caller's behind the shorter strings.
    std::memset(za, 0, sizeof *za);
    za->cbSize = sizeof *za;
    to_wide(read_string(zone, "DisplayName", kDefaultName), za->szDisplayName, MAX_ZONE_PATH);
    to_wide(read_string(zone, "Description", kDefaultDescription), za->szDescription, MAX_ZONE_DESCRIPTION);
    to_wide(read_string(zone, "Icon", kDefaultIcon), za->szIconPath, MAX_ZONE_PATH);
    za->dwTemplateMinLevel = read_dword(URLZONEREG_DEFAULT, zone, "MinLevel").value_or(URLTEMPLATE_MEDIUM);
    za->dwTemplateRecommended = read_dword(URLZONEREG_DEFAULT, zone, "RecommendedLevel").value_or(URLTEMPLATE_MEDIUM);
    za->dwTemplateCurrentLevel = read_dword(URLZONEREG_DEFAULT, zone, "CurrentLevel").value_or(URLTEMPLATE_MEDIUM);
    za->dwFlags = read_dword(URLZONEREG_DEFAULT, zone, "Flags").value_or(ZAFLAGS_CUSTOM_EDIT);
    return S_OK;
  }

  // Writes the seven values one by one and stops at the first failure. There is no rollback, so
  // values written before the failure stay in the registry.
  STDMETHODIMP SetZoneAttributes(DWORD zone, ZONEATTRIBUTES* za) override {
    if (!za) return E_INVALIDARG;
    if (!zone_supported(zone)) return E_NOTIMPL;
    struct Text {
      const char* name;
      const WCHAR* text;
      int capacity;
    } texts[] = {{"DisplayName", za->szDisplayName, MAX_ZONE_PATH},
                 {"Description", za->szDescription, MAX_ZONE_DESCRIPTION},
                 {"Icon", za->szIconPath, MAX_ZONE_PATH}};
    for (const auto& t : texts) {
      std::string s = from_wide(t.text, t.capacity);
      // The size includes the terminating NUL, as REG_SZ data should; read_string cuts it off
      // again. A non-zero status is a failure because ERROR_SUCCESS is 0.
      if (LSTATUS st = write_value(URLZONEREG_DEFAULT, zone, t.name, REG_SZ, s.c_str(), static_cast<DWORD>(s.size() + 1)))
        return from_status(st);
    }
    struct Number {
      const char* name;
      DWORD value;
    } numbers[] = {{"MinLevel", za->dwTemplateMinLevel},
                   {"RecommendedLevel", za->dwTemplateRecommended},
                   {"CurrentLevel", za->dwTemplateCurrentLevel},
                   {"Flags", za->dwFlags}};
    for (const auto& n : numbers)
      if (LSTATUS st = write_value(URLZONEREG_DEFAULT, zone, n.name, REG_DWORD, &n.value, sizeof n.value))
        return from_status(st);
    return S_OK;
  }

  // The outputs are cleared although the call fails, so a caller that ignores the result finds
  // null and 0, not stale values.
  STDMETHODIMP GetZoneCustomPolicy(DWORD, REFGUID, BYTE** policy, DWORD* size, URLZONEREG) override {
    if (policy) *policy = nullptr;
    if (size) *size = 0;
    return not_implemented("GetZoneCustomPolicy");
  }
  STDMETHODIMP SetZoneCustomPolicy(DWORD, REFGUID, BYTE*, DWORD, URLZONEREG) override {
    return not_implemented("SetZoneCustomPolicy");
  }

  STDMETHODIMP GetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD size, URLZONEREG reg) override {
    if (!policy || size < sizeof(DWORD)) return E_INVALIDARG;
    if (!zone_supported(zone)) return E_NOTIMPL;
    DWORD type = 0;
    if (auto v = read_value(reg, zone, action_name(action), &type)) {
      // A stored value larger than the buffer is refused, not cut. A smaller one is padded with
      // zeros: 4 stored bytes in an 8-byte buffer leave the last 4 zero.
      if (v->size() > size) return E_INVALIDARG;
      std::memset(policy, 0, size);
      std::memcpy(policy, v->data(), v->size());
      return S_OK;
    }
    // A caller that names a hive wants what is stored there, so the built-in policies answer only
    // the default lookup.
    if (reg == URLZONEREG_DEFAULT) {
      for (const auto& d : kInternetDefaults) {
        if (d.action == action) {
          std::memset(policy, 0, size);
          std::memcpy(policy, &d.policy, sizeof d.policy);
          return S_OK;
        }
      }
    }
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  }

  STDMETHODIMP SetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD size, URLZONEREG reg) override {
    if (!policy || size == 0) return E_INVALIDARG;
    if (!zone_supported(zone)) return E_NOTIMPL;
    // Four bytes are taken as a number and stored as REG_DWORD; other sizes are stored as
    // REG_BINARY. GetZoneActionPolicy copies the bytes back without looking at the type.
    DWORD type = size == sizeof(DWORD) ? REG_DWORD : REG_BINARY;
    return from_status(write_value(reg, zone, action_name(action), type, policy, size));
  }

  STDMETHODIMP PromptAction(DWORD, HWND, LPCWSTR, LPCWSTR, DWORD) override { return not_implemented("PromptAction"); }
  STDMETHODIMP LogAction(DWORD, LPCWSTR, LPCWSTR, DWORD) override { return not_implemented("LogAction"); }
  STDMETHODIMP CreateZoneEnumerator(DWORD* e, DWORD* count, DWORD) override {
    if (e) *e = 0;
    if (count) *count = 0;
    return not_implemented("CreateZoneEnumerator");
  }
  STDMETHODIMP GetZoneAt(DWORD, DWORD, DWORD* zone) override {
    if (zone) *zone = 0;
    return not_implemented("GetZoneAt");
  }
  STDMETHODIMP DestroyZoneEnumerator(DWORD) override { return not_implemented("DestroyZoneEnumerator"); }
  STDMETHODIMP CopyTemplatePoliciesToZone(DWORD, DWORD, DWORD) override {
    return not_implemented("CopyTemplatePoliciesToZone");
  }
};

}  // namespace

HRESULT create_zone_manager(REFIID riid, void** ppv) { return tw::com::CreateInstance<ZoneManager>(riid, ppv); }

}  // namespace tw::inet

namespace tw::inet {

DWORD zone_action_policy(DWORD zone, DWORD action, DWORD fallback) {
  auto* zones = new ZoneManager;
  DWORD policy = fallback;
  if (FAILED(zones->GetZoneActionPolicy(zone, action, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                        URLZONEREG_DEFAULT)))
    policy = fallback;
  zones->Release();
  return policy;
}

}  // namespace tw::inet
