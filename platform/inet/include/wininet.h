#pragma once
// WinINet: the options of the Internet session that the program asks and
// sets. Only the connected state exists so far: a process-wide value,
// connected at start, that "Work Offline" turns to disconnected by the user.
//
// Inventory: InternetQueryOptionA / InternetSetOptionA with
// INTERNET_OPTION_CONNECTED_STATE (done), the session options of
// wininet_session.h (done); any other option: FALSE with
// ERROR_INVALID_PARAMETER, announced once as a FIXME.
#include <wintypes.h>
#include <wininet_session.h>

typedef void* HINTERNET;

#define INTERNET_OPTION_CONNECTED_STATE 50

#define INTERNET_STATE_CONNECTED 0x00000001
#define INTERNET_STATE_DISCONNECTED 0x00000002
#define INTERNET_STATE_DISCONNECTED_BY_USER 0x00000010
#define INTERNET_STATE_IDLE 0x00000100
#define INTERNET_STATE_BUSY 0x00000200

#define ISO_FORCE_DISCONNECTED 0x00000001

typedef struct {
  DWORD dwConnectedState;
  DWORD dwFlags;
} INTERNET_CONNECTED_INFO, *LPINTERNET_CONNECTED_INFO;

// The connected state is a DWORD of INTERNET_STATE_ flags. hInternet must be
// NULL (the whole process). FALSE with ERROR_INSUFFICIENT_BUFFER and the
// size needed in *lpdwBufferLength when the buffer is too small.
BOOL InternetQueryOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufferLength);
// Takes an INTERNET_CONNECTED_INFO; its state replaces the process's.
BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
#define InternetQueryOption InternetQueryOptionA
#define InternetSetOption InternetSetOptionA
