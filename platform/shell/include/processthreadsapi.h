#pragma once
// Starting processes.
//
// A command line is split into arguments by the platform's rules (see
// shellapi.h). The program to start is the application name when given,
// else the first argument of the command line; without a folder in its name
// it is looked for beside the running program, in the current folder and on
// the search path, and ".exe" may be left out or is dropped to find the
// Linux program. A program is started for real only when it exists on this
// machine as an executable file; otherwise the call fails with
// ERROR_FILE_NOT_FOUND (ERROR_BAD_EXE_FORMAT for a file that is not a
// program). Every launch is recorded for the test driver; under the driver
// nothing is started unless the test asks for it.
//
// Inventory: CreateProcessA, WinExec, GetExitCodeProcess (done); the
// environment block and creation flags other than none are ignored.
#include <wintypes.h>
#include <winerror.h>
#include <fileapi.h>

// Show commands.
#include <user/styles.h>

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESIZE 0x00000002
#define STARTF_USEPOSITION 0x00000004
#define STARTF_USESTDHANDLES 0x00000100

#define DEBUG_PROCESS 0x00000001
#define CREATE_SUSPENDED 0x00000004
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_UNICODE_ENVIRONMENT 0x00000400
#define CREATE_NO_WINDOW 0x08000000

#define STILL_ACTIVE 259

typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, STARTUPINFO, *LPSTARTUPINFOA, *LPSTARTUPINFO;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// command_line may be changed by the call, as on the platform (it is not).
// folder NULL: the current folder. On success both handles in info are the
// caller's to close with CloseHandle.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES process_security,
                    LPSECURITY_ATTRIBUTES thread_security, BOOL inherit_handles, DWORD flags, LPVOID environment,
                    LPCSTR folder, LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info);
inline BOOL CreateProcess(LPCSTR a, LPSTR c, LPSECURITY_ATTRIBUTES ps, LPSECURITY_ATTRIBUTES ts, BOOL i, DWORD f,
                          LPVOID e, LPCSTR d, LPSTARTUPINFOA s, LPPROCESS_INFORMATION p) {
  return CreateProcessA(a, c, ps, ts, i, f, e, d, s, p);
}

// Greater than 31 on success; else 0 (out of memory), ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT.
UINT WinExec(LPCSTR command_line, UINT show);

// STILL_ACTIVE while the process runs (a process the driver only recorded
// runs until the driver ends it).
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
