// The zones' privacy (cookie) preferences, kept in the user's registry below
// the zone's key: a template per cookie type and the custom preference text.
#include <wininet.h>

#include <cstring>
#include <string>

#include <winerror.h>
#include <winreg.h>

namespace {

constexpr char kZonesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\";
constexpr DWORD kLastZone = 4;  // URLZONE_UNTRUSTED

// The values from 6 to 99 lie between the named templates and are refused.
bool valid_template(DWORD t) {
  return t <= PRIVACY_TEMPLATE_LOW || t == PRIVACY_TEMPLATE_CUSTOM || t == PRIVACY_TEMPLATE_ADVANCED;
}

// Zone 3 gives the path above with "3" at its end.
std::string zone_key(DWORD zone) { return kZonesKey + std::to_string(zone); }
const char* template_name(DWORD type) {
  return type == PRIVACY_TYPE_FIRST_PARTY ? "PrivacyFirstPartyTemplate" : "PrivacyThirdPartyTemplate";
}
const char* preference_name(DWORD type) {
  return type == PRIVACY_TYPE_FIRST_PARTY ? "PrivacyFirstPartyPreference" : "PrivacyThirdPartyPreference";
}

}  // namespace

DWORD PrivacyGetZonePreferenceW(DWORD dwZone, DWORD dwType, LPDWORD pdwTemplate, LPWSTR pszBuffer,
                                LPDWORD pdwBufferLength) {
  if (dwZone > kLastZone || dwType > PRIVACY_TYPE_THIRD_PARTY || (pszBuffer && !pdwBufferLength))
    return ERROR_INVALID_PARAMETER;
  // This default stands when the key or value is missing, or when the stored value has the wrong
  // type, size or range.
  DWORD value = PRIVACY_TEMPLATE_MEDIUM;
  std::u16string text;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, zone_key(dwZone).c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    DWORD stored = 0, size = sizeof stored, type = 0;
    if (RegQueryValueExA(key, template_name(dwType), nullptr, &type, reinterpret_cast<LPBYTE>(&stored), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof stored && valid_template(stored))
      value = stored;
    DWORD bytes = 0;
    // The first query passes no buffer and only learns the type and byte count; the second one
    // reads the data.
    if (RegQueryValueExA(key, preference_name(dwType), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        type == REG_BINARY) {
      std::string raw(bytes, '\0');
      if (RegQueryValueExA(key, preference_name(dwType), nullptr, &type, reinterpret_cast<LPBYTE>(raw.data()),
                           &bytes) == ERROR_SUCCESS) {
        // The text is stored without a NUL. Its length is the byte count halved, an odd last byte
        // being dropped, and the string adds the terminator copied out below.
        text.resize(bytes / sizeof(char16_t));
        std::memcpy(text.data(), raw.data(), text.size() * sizeof(char16_t));
      }
    }
    RegCloseKey(key);
  }
  // Set before the buffer is checked, so a caller that gets ERROR_MORE_DATA still has the
  // template.
  if (pdwTemplate) *pdwTemplate = value;
  if (pszBuffer) {
    // The size asked for counts the NUL, the length returned does not: a text of 5 characters
    // needs a buffer of 6 and reports 5.
    if (*pdwBufferLength < text.size() + 1) {
      *pdwBufferLength = static_cast<DWORD>(text.size() + 1);
      return ERROR_MORE_DATA;
    }
    std::memcpy(pszBuffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    *pdwBufferLength = static_cast<DWORD>(text.size());
  }
  return ERROR_SUCCESS;
}

DWORD PrivacySetZonePreferenceW(DWORD dwZone, DWORD dwType, DWORD dwTemplate, LPCWSTR pszPreference) {
  if (dwZone > kLastZone || dwType > PRIVACY_TYPE_THIRD_PARTY || !valid_template(dwTemplate))
    return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  // Creates the zone's key when the user has none yet, and opens it otherwise.
  LSTATUS s = RegCreateKeyExA(HKEY_CURRENT_USER, zone_key(dwZone).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &key, nullptr);
  if (s != ERROR_SUCCESS) return static_cast<DWORD>(s);
  s = RegSetValueExA(key, template_name(dwType), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwTemplate),
                     sizeof dwTemplate);
  // The text is written only once the template is stored; the first failing write gives the
  // result.
  if (s == ERROR_SUCCESS) {
    std::size_t n = 0;
    if (pszPreference)
      while (pszPreference[n]) ++n;
    // A null preference writes an empty value, which replaces any earlier text. "abc" is stored as
    // 6 bytes, with no terminator.
    s = RegSetValueExA(key, preference_name(dwType), 0, REG_BINARY, reinterpret_cast<const BYTE*>(pszPreference),
                       static_cast<DWORD>(n * sizeof(WCHAR)));
  }
  // Reached whether or not the writes succeeded, so the key is closed on both paths.
  RegCloseKey(key);
  return static_cast<DWORD>(s);
}
