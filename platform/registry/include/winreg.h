#pragma once
// The registry: a per-user persistent store of keys and values.
//
// Roots: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are stored trees;
// HKEY_CLASSES_ROOT is a merged view: reads look in HKCU\Software\Classes and
// then in HKLM\SOFTWARE\Classes, writes go to HKCU\Software\Classes.
// HKEY_LOCAL_MACHINE is read-only for an ordinary user: asking for any write
// access below it fails with ERROR_ACCESS_DENIED unless the user is an
// administrator (TWPLATFORM_REGISTRY_ADMIN=1, or the test driver).
//
// Names of keys and values match case-blind; subkeys enumerate in case-blind
// name order, values in the order they were first set. Value data are kept as
// the bytes given: a string set without its terminating NUL reads back
// without one, as on the platform, so readers must terminate what they read.
//
// The store lives in one file (TWPLATFORM_REGISTRY, else
// $XDG_DATA_HOME/tarnwick-platform/registry, else
// ~/.local/share/tarnwick-platform/registry), read on first use, re-read when
// another process changed it, and rewritten (temporary file, then rename)
// after every change.
//
// Every function returns ERROR_SUCCESS or a Win32 error code; none sets the
// last error. Handles from RegOpenKeyEx/RegCreateKeyEx are released with
// RegCloseKey; the predefined roots need no closing.
#include <wintypes.h>
#include <winerror.h>
#include <fileapi.h>

typedef LONG LSTATUS;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT (ValueToHandle<HKEY>(0x80000000u))
#define HKEY_CURRENT_USER (ValueToHandle<HKEY>(0x80000001u))
#define HKEY_LOCAL_MACHINE (ValueToHandle<HKEY>(0x80000002u))
#define HKEY_USERS (ValueToHandle<HKEY>(0x80000003u))
#define HKEY_CURRENT_CONFIG (ValueToHandle<HKEY>(0x80000005u))

#define DELETE 0x00010000L
#define READ_CONTROL 0x00020000L
#define WRITE_DAC 0x00040000L
#define WRITE_OWNER 0x00080000L
#define SYNCHRONIZE 0x00100000L
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#define MAXIMUM_ALLOWED 0x02000000L
#ifndef GENERIC_ALL
#define GENERIC_ALL 0x10000000L
#endif

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_RESERVED 0x00000000L
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// sub_key NULL or "": a new handle to the key itself. Names in sub_key are
// separated by backslashes.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM sam, PHKEY result);
// Opens the key, creating every missing level. disposition (may be NULL)
// receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. Volatile keys are
// kept like any other (FIXME: not dropped at the end of the session).
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD reserved, LPSTR class_name, DWORD options, REGSAM sam,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
// Older forms: RegOpenKey opens with the most access allowed (read only below
// HKEY_LOCAL_MACHINE for an ordinary user), RegCreateKey with KEY_ALL_ACCESS.
LSTATUS RegOpenKeyA(HKEY key, LPCSTR sub_key, PHKEY result);
LSTATUS RegCreateKeyA(HKEY key, LPCSTR sub_key, PHKEY result);
LSTATUS RegCloseKey(HKEY key);

// name NULL or "": the key's default value. data NULL: only *size and *type
// are set. A buffer shorter than the value: ERROR_MORE_DATA, *size = the
// value's size, the buffer's content undefined. The data are copied as
// stored: no terminating NUL is added to a string.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Stores size bytes of data as given (a string's size should count its NUL).
LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR name);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has some).
// Handles still open on it then fail with ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR sub_key);

// index from 0; ERROR_NO_MORE_ITEMS past the end. *name_size: in, the
// buffer's size in characters with the NUL; out, the name's length without
// it. A short name buffer gives ERROR_MORE_DATA. class_name and last_write
// may be NULL (the class is always empty, the time always zero).
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPSTR class_name,
                      LPDWORD class_size, LPFILETIME last_write);
// As RegEnumKeyEx for the name; type, data and data_size as RegQueryValueEx.
LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD data_size);

inline LSTATUS RegOpenKeyEx(HKEY k, LPCSTR s, DWORD o, REGSAM m, PHKEY r) { return RegOpenKeyExA(k, s, o, m, r); }
inline LSTATUS RegCreateKeyEx(HKEY k, LPCSTR s, DWORD r, LPSTR c, DWORD o, REGSAM m, LPSECURITY_ATTRIBUTES sa,
                              PHKEY res, LPDWORD d) {
  return RegCreateKeyExA(k, s, r, c, o, m, sa, res, d);
}
inline LSTATUS RegOpenKey(HKEY k, LPCSTR s, PHKEY r) { return RegOpenKeyA(k, s, r); }
inline LSTATUS RegCreateKey(HKEY k, LPCSTR s, PHKEY r) { return RegCreateKeyA(k, s, r); }
inline LSTATUS RegQueryValueEx(HKEY k, LPCSTR n, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD s) {
  return RegQueryValueExA(k, n, r, t, d, s);
}
inline LSTATUS RegSetValueEx(HKEY k, LPCSTR n, DWORD r, DWORD t, const BYTE* d, DWORD s) {
  return RegSetValueExA(k, n, r, t, d, s);
}
inline LSTATUS RegDeleteValue(HKEY k, LPCSTR n) { return RegDeleteValueA(k, n); }
inline LSTATUS RegDeleteKey(HKEY k, LPCSTR s) { return RegDeleteKeyA(k, s); }
inline LSTATUS RegEnumKeyEx(HKEY k, DWORD i, LPSTR n, LPDWORD ns, LPDWORD r, LPSTR c, LPDWORD cs, LPFILETIME t) {
  return RegEnumKeyExA(k, i, n, ns, r, c, cs, t);
}
inline LSTATUS RegEnumValue(HKEY k, DWORD i, LPSTR n, LPDWORD ns, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD ds) {
  return RegEnumValueA(k, i, n, ns, r, t, d, ds);
}
