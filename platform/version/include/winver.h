#pragma once
// Version resources of files.
//
// A file's version resource is found by its bytes: the first VS_VERSIONINFO
// block in the file (the UTF-16LE key "VS_VERSION_INFO" after a header whose
// sizes fit and a VS_FIXEDFILEINFO with its signature), so both a PE file's
// resource and a block embedded in any other file are found.
//
// GetFileVersionInfoSizeA gives more than the block's size: the buffer also
// holds room where VerQueryValueA puts the ANSI form of the strings it
// returns. Pointers from VerQueryValueA point into the caller's buffer.
//
// Inventory: GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA
// (done; 32-bit resources only).
#include <wintypes.h>

typedef UINT* PUINT;

#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L
#define VOS_NT_WINDOWS32 0x00040004L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L

typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO is 52 bytes");

// 0 with ERROR_FILE_NOT_FOUND (no such file) or ERROR_RESOURCE_TYPE_NOT_FOUND
// (no version resource). handle receives 0.
DWORD GetFileVersionInfoSizeA(LPCSTR file, LPDWORD handle);
// size: at least what GetFileVersionInfoSizeA gave (ERROR_INSUFFICIENT_BUFFER
// otherwise).
BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// sub_block: "\" the VS_FIXEDFILEINFO (size 52); "\VarFileInfo\Translation"
// the array of language and code-page words; "\StringFileInfo\040904b0\Name"
// the string in the ANSI code page, size in characters with the NUL. Names
// match case-blind. FALSE (size 0) when there is no such entry.
BOOL VerQueryValueA(LPCVOID block, LPCSTR sub_block, LPVOID* buffer, PUINT size);

inline DWORD GetFileVersionInfoSize(LPCSTR f, LPDWORD h) { return GetFileVersionInfoSizeA(f, h); }
inline BOOL GetFileVersionInfo(LPCSTR f, DWORD h, DWORD s, LPVOID d) { return GetFileVersionInfoA(f, h, s, d); }
inline BOOL VerQueryValue(LPCVOID b, LPCSTR s, LPVOID* p, PUINT n) { return VerQueryValueA(b, s, p, n); }
