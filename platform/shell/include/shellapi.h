#pragma once
// The shell's program and document launcher.
//
// ShellExecuteA with the verb NULL, "open" or "explore": a program file is
// started as CreateProcess would (parameters as its command line); an
// address with a scheme ("http:", "mailto:", ...) or an existing document
// or folder is handed to the desktop's opener (xdg-open) when this machine
// has one. Every call is recorded for the test driver; under the driver
// nothing is started unless the test asks for it.
//
// Command lines split into arguments by the platform's rules: blanks and
// tabs separate; a double quote starts or ends a quoted part; 2n backslashes
// before a quote give n backslashes and the quote acts, 2n+1 give n and a
// literal quote; "" inside a quoted part is a literal quote; other
// backslashes are literal. The first argument (the program) ends at the
// first blank outside quotes; its quotes are dropped and its backslashes are
// all literal.
//
// Inventory: ShellExecuteA (done: verbs open/explore; others fail with
// SE_ERR_NOASSOC).
#include <processthreadsapi.h>
#include <shell/dropfiles.h>
#include <shell/notifyicon.h>

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_DLLNOTFOUND 32
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31

// A value greater than 32 on success, else an SE_ERR_ code (as a handle).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
inline HINSTANCE ShellExecute(HWND o, LPCSTR v, LPCSTR f, LPCSTR p, LPCSTR d, INT s) {
  return ShellExecuteA(o, v, f, p, d, s);
}
