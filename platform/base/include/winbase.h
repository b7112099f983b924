#pragma once
// Last error, the clock, and what the process knows of its system.
#include <wintypes.h>
#include <winerror.h>

DWORD GetLastError();
void SetLastError(DWORD err);

// All of these read the layer's one clock: real in the program, manual in tests.
DWORD GetTickCount();
void Sleep(DWORD ms);
void GetLocalTime(LPSYSTEMTIME st);
void GetSystemTime(LPSYSTEMTIME st);
void GetSystemTimeAsFileTime(LPFILETIME ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st);
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft);
// The same moment in the local zone of this process (TZ), as GetLocalTime
// shows it.
BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local);

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, OSVERSIONINFO, *LPOSVERSIONINFOA, *LPOSVERSIONINFO;

// Fails with ERROR_INSUFFICIENT_BUFFER unless dwOSVersionInfoSize is set.
BOOL GetVersionExA(LPOSVERSIONINFOA info);
inline BOOL GetVersionEx(LPOSVERSIONINFO info) { return GetVersionExA(info); }
DWORD GetVersion();

#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15
// size: in, the buffer's size; out, the characters written with the NUL
// (GetUserName) or without it (GetComputerName), or the size needed.
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
inline BOOL GetUserName(LPSTR buffer, LPDWORD size) { return GetUserNameA(buffer, size); }
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
inline BOOL GetComputerName(LPSTR buffer, LPDWORD size) { return GetComputerNameA(buffer, size); }

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
