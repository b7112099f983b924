#pragma once
// URL monikers: the Internet zone manager.
//
// The zone manager (CoCreateInstance of CLSID_InternetZoneManager, in
// process) keeps the zones' URL-action policies and attributes in the
// registry, as the platform does, below
// HKEY_CURRENT_USER (or HKEY_LOCAL_MACHINE)
//   Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\<zone>
// with one value per action named by its number in hexadecimal ("1A02",
// a DWORD policy) and the attributes "DisplayName", "Description", "Icon",
// "MinLevel", "RecommendedLevel", "CurrentLevel" and "Flags". URLZONEREG_DEFAULT
// reads the user's value, then the machine's, then the zone's built-in
// default; it writes the user's.
//
// Inventory: GetZoneAttributes, SetZoneAttributes, GetZoneActionPolicy,
// SetZoneActionPolicy (done, for the Internet zone; other zones give
// E_NOTIMPL); every other method E_NOTIMPL.
#include <objbase.h>
#include <urlmon_session.h>

#define URLZONE_INVALID (-1)
#define URLZONE_PREDEFINED_MIN 0
#define URLZONE_LOCAL_MACHINE 0
#define URLZONE_INTRANET 1
#define URLZONE_TRUSTED 2
#define URLZONE_INTERNET 3
#define URLZONE_UNTRUSTED 4

#define URLZONEREG_DEFAULT 0
#define URLZONEREG_HKLM 1
#define URLZONEREG_HKCU 2
typedef DWORD URLZONEREG;

#define URLPOLICY_ALLOW 0x00
#define URLPOLICY_QUERY 0x01
#define URLPOLICY_DISALLOW 0x03
#define URLPOLICY_JAVA_PROHIBIT 0x00000000
#define URLPOLICY_JAVA_HIGH 0x00010000
#define URLPOLICY_JAVA_MEDIUM 0x00020000
#define URLPOLICY_JAVA_LOW 0x00030000
#define URLPOLICY_JAVA_CUSTOM 0x00800000

#define URLTEMPLATE_CUSTOM 0x00000
#define URLTEMPLATE_PREDEFINED_MIN 0x10000
#define URLTEMPLATE_LOW 0x10000
#define URLTEMPLATE_MEDLOW 0x10500
#define URLTEMPLATE_MEDIUM 0x11000
#define URLTEMPLATE_HIGH 0x12000

#define URLACTION_DOWNLOAD_SIGNED_ACTIVEX 0x00001001
#define URLACTION_DOWNLOAD_UNSIGNED_ACTIVEX 0x00001004
#define URLACTION_ACTIVEX_RUN 0x00001200
#define URLACTION_SCRIPT_RUN 0x00001400
#define URLACTION_SCRIPT_JAVA_USE 0x00001402
#define URLACTION_HTML_JAVA_RUN 0x00001605
#define URLACTION_COOKIES 0x00001A02
#define URLACTION_COOKIES_SESSION 0x00001A03
#define URLACTION_JAVA_PERMISSIONS 0x00001C00

#define ZAFLAGS_CUSTOM_EDIT 0x00000001
#define ZAFLAGS_ADD_SITES 0x00000002
#define ZAFLAGS_REQUIRE_VERIFICATION 0x00000004
#define ZAFLAGS_INCLUDE_PROXY_OVERRIDE 0x00000008
#define ZAFLAGS_INCLUDE_INTRANET_SITES 0x00000010
#define ZAFLAGS_NO_UI 0x00000020
#define ZAFLAGS_SUPPORTS_VERIFICATION 0x00000040
#define ZAFLAGS_UNC_AS_INTRANET 0x00000080

#define MAX_ZONE_PATH 260
#define MAX_ZONE_DESCRIPTION 200

typedef struct _ZONEATTRIBUTES {
  ULONG cbSize;
  WCHAR szDisplayName[MAX_ZONE_PATH];
  WCHAR szDescription[MAX_ZONE_DESCRIPTION];
  WCHAR szIconPath[MAX_ZONE_PATH];
  DWORD dwTemplateMinLevel;
  DWORD dwTemplateRecommended;
  DWORD dwTemplateCurrentLevel;
  DWORD dwFlags;
} ZONEATTRIBUTES, *LPZONEATTRIBUTES;
static_assert(sizeof(ZONEATTRIBUTES) == 1460, "ZONEATTRIBUTES has the platform's layout");

DEFINE_GUID(CLSID_InternetZoneManager, 0x7B8A2D95, 0x0AC9, 0x11D1, 0x89, 0x6C, 0x00, 0xC0, 0x4F, 0xB6, 0xBF, 0xC4);
DEFINE_GUID(IID_IInternetZoneManager, 0x79EAC9EF, 0xBAF9, 0x11CE, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B);

// Methods in the platform's order.
struct IInternetZoneManager : IUnknown {
  // Fills every field, cbSize included.
  STDMETHOD(GetZoneAttributes)(DWORD zone, ZONEATTRIBUTES* attributes) PURE;
  STDMETHOD(SetZoneAttributes)(DWORD zone, ZONEATTRIBUTES* attributes) PURE;
  STDMETHOD(GetZoneCustomPolicy)(DWORD zone, REFGUID key, BYTE** policy, DWORD* size, URLZONEREG reg) PURE;
  STDMETHOD(SetZoneCustomPolicy)(DWORD zone, REFGUID key, BYTE* policy, DWORD size, URLZONEREG reg) PURE;
  // size: at least 4 (E_INVALIDARG otherwise); the policy is a DWORD.
  STDMETHOD(GetZoneActionPolicy)(DWORD zone, DWORD action, BYTE* policy, DWORD size, URLZONEREG reg) PURE;
  STDMETHOD(SetZoneActionPolicy)(DWORD zone, DWORD action, BYTE* policy, DWORD size, URLZONEREG reg) PURE;
  STDMETHOD(PromptAction)(DWORD action, HWND parent, LPCWSTR url, LPCWSTR text, DWORD flags) PURE;
  STDMETHOD(LogAction)(DWORD action, LPCWSTR url, LPCWSTR text, DWORD flags) PURE;
  STDMETHOD(CreateZoneEnumerator)(DWORD* enumerator, DWORD* count, DWORD flags) PURE;
  STDMETHOD(GetZoneAt)(DWORD enumerator, DWORD index, DWORD* zone) PURE;
  STDMETHOD(DestroyZoneEnumerator)(DWORD enumerator) PURE;
  STDMETHOD(CopyTemplatePoliciesToZone)(DWORD from_template, DWORD zone, DWORD reserved) PURE;
};
