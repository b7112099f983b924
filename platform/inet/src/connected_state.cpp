/*
 * Answers and changes Internet options for the whole process: options that is_session_option
 * claims go to the session's store, the connected state is held here in one DWORD, and the rest
 * fail through unknown_option. The session test comes first, so hInternet is not looked at for
 * those options. A state written through InternetSetOptionA is what later InternetQueryOptionA
 * calls report.
 */
#include <wininet.h>

#include <string>

#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "inet/internal/session_options.h"

namespace {

DWORD g_connected_state = INTERNET_STATE_CONNECTED;

// Returns false on every path, so the conditional in both callers yields FALSE.
bool unknown_option(DWORD option) {
  tw::detail::fixme("InternetOption " + std::to_string(option));
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace

BOOL InternetQueryOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufferLength) {
  if (tw::inet::is_session_option(dwOption)) return tw::inet::query_session_option(dwOption, lpBuffer, lpdwBufferLength);
  if (dwOption != INTERNET_OPTION_CONNECTED_STATE) return unknown_option(dwOption) ? TRUE : FALSE;
  if (hInternet || !lpdwBufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null buffer works as a size query: the call fails, but reports that 4 bytes are needed.
  if (!lpBuffer || *lpdwBufferLength < sizeof(DWORD)) {
    *lpdwBufferLength = sizeof(DWORD);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *static_cast<DWORD*>(lpBuffer) = g_connected_state;
  *lpdwBufferLength = sizeof(DWORD);
  return TRUE;
}

BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
  if (tw::inet::is_session_option(dwOption)) return tw::inet::set_session_option(dwOption, lpBuffer, dwBufferLength);
  if (dwOption != INTERNET_OPTION_CONNECTED_STATE) return unknown_option(dwOption) ? TRUE : FALSE;
  if (hInternet || !lpBuffer || dwBufferLength < sizeof(INTERNET_CONNECTED_INFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_connected_state = static_cast<const INTERNET_CONNECTED_INFO*>(lpBuffer)->dwConnectedState;
  return TRUE;
}
