#pragma once
// The DDE Management Library: instances, string handles and the name
// service.
//
// An instance (DdeInitializeA) belongs to the calling process; its id is a
// nonzero number that names it in every later call. String handles are
// shared by the instances of the process: the same text (compared
// case-blind) has the same handle while any instance holds it, and the
// handle keeps the spelling it was first made with. Each instance counts its
// own uses (create and keep add one, free takes one away); DdeUninitialize
// drops whatever the instance still holds.
//
// Service names registered with DdeNameService are kept in a table of the
// desktop that every process on it sees; the names of a process that ended
// vanish from it without any call.
//
// Errors: a call that fails records a DMLERR_ code on its instance, which
// DdeGetLastError returns once (and clears). A call with an id that names
// no instance of this process fails and records nothing;
// DdeGetLastError then answers DMLERR_INVALIDPARAMETER.
//
// Conversations cross processes: a standard (not client-only) instance
// answers through a window of the thread that made it, and its callback
// runs on that thread whenever it pumps messages (its own loop, any modal
// loop, a wait for a send or transaction of its own). A client's
// DdeConnect reaches the services registered on the desktop; its
// transactions (request, poke, execute) are synchronous and wait at most
// their timeout, running the calls other processes make to the thread
// meanwhile. The server sees the client's texts as string handles of its
// own process (XTYP_CONNECT, XTYP_REQUEST, ...), made for the transaction.
//
// Data handles belong to the process that made them. A server's request
// answer must be a data handle it made (DdeCreateDataHandle); anything else
// (NULL, or a raw number such as 1 or -1) reaches the client as not
// processed. The client's DdeClientTransaction gives it a data handle of
// its own, which it frees with DdeFreeDataHandle.
#include <wintypes.h>

DECLARE_HANDLE(HSZ);
DECLARE_HANDLE(HCONV);
DECLARE_HANDLE(HCONVLIST);
DECLARE_HANDLE(HDDEDATA);

// Code pages of string handles.
#define CP_WINANSI 1004
#define CP_WINUNICODE 1200

// Error codes.
#define DMLERR_NO_ERROR 0
#define DMLERR_FIRST 0x4000
#define DMLERR_ADVACKTIMEOUT 0x4000
#define DMLERR_BUSY 0x4001
#define DMLERR_DATAACKTIMEOUT 0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE 0x4004
#define DMLERR_EXECACKTIMEOUT 0x4005
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_LOW_MEMORY 0x4007
#define DMLERR_MEMORY_ERROR 0x4008
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_POKEACKTIMEOUT 0x400B
#define DMLERR_POSTMSG_FAILED 0x400C
#define DMLERR_REENTRANCY 0x400D
#define DMLERR_SERVER_DIED 0x400E
#define DMLERR_SYS_ERROR 0x400F
#define DMLERR_UNADVACKTIMEOUT 0x4010
#define DMLERR_UNFOUND_QUEUE_ID 0x4011
#define DMLERR_LAST 0x4011

// Instance classes and commands (DdeInitializeA's afCmd).
#define APPCLASS_STANDARD 0x00000000L
#define APPCLASS_MONITOR 0x00000001L
#define APPCLASS_MASK 0x0000000FL
#define APPCMD_CLIENTONLY 0x00000010L
#define APPCMD_FILTERINITS 0x00000020L
#define APPCMD_MASK 0x00000FF0L

// Callback filter flags (DdeInitializeA's afCmd).
#define CBF_FAIL_SELFCONNECTIONS 0x00001000
#define CBF_FAIL_CONNECTIONS 0x00002000
#define CBF_FAIL_ADVISES 0x00004000
#define CBF_FAIL_EXECUTES 0x00008000
#define CBF_FAIL_POKES 0x00010000
#define CBF_FAIL_REQUESTS 0x00020000
#define CBF_FAIL_ALLSVRXACTIONS 0x0003F000
#define CBF_SKIP_CONNECT_CONFIRMS 0x00040000
#define CBF_SKIP_REGISTRATIONS 0x00080000
#define CBF_SKIP_UNREGISTRATIONS 0x00100000
#define CBF_SKIP_DISCONNECTS 0x00200000
#define CBF_SKIP_ALLNOTIFICATIONS 0x003C0000

// Name service commands.
#define DNS_REGISTER 0x0001
#define DNS_UNREGISTER 0x0002
#define DNS_FILTERON 0x0004
#define DNS_FILTEROFF 0x0008

// Transaction classes, flags and types (the callback's first argument).
#define XCLASS_MASK 0xFC00
#define XCLASS_BOOL 0x1000
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000
#define XTYPF_NOBLOCK 0x0002
#define XTYPF_NODATA 0x0004
#define XTYPF_ACKREQ 0x0008
#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_MONITOR (0x00F0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_MASK 0x00F0
#define XTYP_SHIFT 4

// Acknowledgement flags a server returns for pokes and executes.
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
#define DDE_FNOTPROCESSED 0x0000

// Formats, data handle flags and transaction timeouts.
#ifndef CF_TEXT
#define CF_TEXT 1
#endif
#define HDATA_APPOWNED 0x0001
#define TIMEOUT_ASYNC 0xFFFFFFFF
#define QID_SYNC 0xFFFFFFFF

struct CONVCONTEXT {
  UINT cb;
  UINT wFlags;
  UINT wCountryID;
  int iCodePage;
  DWORD dwLangID;
  DWORD dwSecurity;
  char qos[12];
};
typedef CONVCONTEXT* PCONVCONTEXT;

typedef HDDEDATA(CALLBACK* PFNCALLBACK)(UINT wType, UINT wFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                        ULONG_PTR dwData1, ULONG_PTR dwData2);

// Makes an instance when *pidInst is 0 and stores its id there; with the id
// of an existing instance, replaces its callback filter flags. afCmd: an
// APPCLASS_ value with APPCMD_ and CBF_ flags; APPCLASS_MONITOR is not
// supported (DMLERR_DLL_USAGE). ulRes must be 0. Returns DMLERR_NO_ERROR or
// DMLERR_INVALIDPARAMETER (null pidInst or callback, unknown id, ulRes);
// *pidInst is left alone on failure.
UINT DdeInitializeA(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
// Unregisters the instance's services, drops its string handles and ends
// it. FALSE for an unknown id.
BOOL DdeUninitialize(DWORD idInst);
// The last error recorded on the instance, cleared by this call.
UINT DdeGetLastError(DWORD idInst);

// The handle of the text (at most 255 bytes; CP_WINANSI, or 0 for it).
// 0 on failure: unknown id, null or overlong text (DMLERR_INVALIDPARAMETER),
// another code page (DMLERR_INVALIDPARAMETER). An empty text gives 0, the
// null handle, with no error.
HSZ DdeCreateStringHandleA(DWORD idInst, LPCSTR psz, int iCodePage);
// Gives back one use of the handle. FALSE when the instance holds none.
BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz);
// Adds one use of a handle that the process knows. FALSE otherwise.
BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz);
// Copies the handle's text into psz, cut to cchMax - 1 bytes and
// terminated (nothing is written when cchMax is 0); returns the bytes
// copied without the terminator, or the text's length when psz is NULL.
// 0 for an unknown id or handle, or a code page other than CP_WINANSI/0.
DWORD DdeQueryStringA(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage);
// -1, 0 or 1 as the texts compare case-blind; the null handle sorts first.
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

// DNS_REGISTER / DNS_UNREGISTER the service hsz1 (hsz2 is reserved, 0);
// DNS_UNREGISTER with hsz1 0 unregisters every service of the instance.
// DNS_FILTERON / DNS_FILTEROFF switch the instance's connect filter.
// Returns nonzero on success; 0 with DMLERR_DLL_USAGE for a client-only
// instance, DMLERR_INVALIDPARAMETER for contradicting or missing commands,
// a null or unknown handle, or a service the instance has not registered.
// Registering a name twice keeps one registration.
HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd);

// --- conversations ---------------------------------------------------------------------
// Connects to the service (a registered name, compared case-blind; NULL:
// the first service that accepts) on the topic; the server's callback
// decides (XTYP_CONNECT, then XTYP_CONNECT_CONFIRM). pCC is not used. A
// NULL topic (wildcard connect) is not supported. 0 with
// DMLERR_NO_CONV_ESTABLISHED when nobody accepts, DMLERR_INVALIDPARAMETER
// for unknown handles.
HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
// Ends the conversation at both ends (the server's callback gets
// XTYP_DISCONNECT). FALSE (DMLERR_NO_CONV_ESTABLISHED) for an unknown one.
BOOL DdeDisconnect(HCONV hConv);
// Runs a transaction on the conversation and waits at most dwTimeout ms:
//   XTYP_REQUEST (hszItem, wFmt): the server's data as a new data handle of
//     the client's instance, or 0 (DMLERR_NOTPROCESSED).
//   XTYP_POKE (pData/cbData, hszItem, wFmt) and XTYP_EXECUTE (pData/cbData):
//     TRUE when the server acknowledged (DDE_FACK), else 0 with
//     DMLERR_NOTPROCESSED or DMLERR_BUSY; *pdwResult gets the server's
//     DDE_ flags.
// pData may be a data handle of the caller with cbData (DWORD)-1; the
// handle is then used up unless it is HDATA_APPOWNED. Errors: a timeout
// (DMLERR_DATAACKTIMEOUT, DMLERR_POKEACKTIMEOUT, DMLERR_EXECACKTIMEOUT),
// the server gone (DMLERR_SERVER_DIED), the conversation unknown at either
// end (DMLERR_NO_CONV_ESTABLISHED), other transaction types and
// TIMEOUT_ASYNC (DMLERR_INVALIDPARAMETER; not supported).
HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, LPDWORD pdwResult);

// --- data handles -------------------------------------------------------------------------
// A handle of cbOff + cb bytes, the cb bytes of pSrc (zeros when pSrc is
// NULL) placed at cbOff, with the item and format. afCmd: 0 or
// HDATA_APPOWNED.
HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt, UINT afCmd);
// Places cb bytes of pSrc at cbOff, growing the handle when needed; the
// same handle, or 0 for an unknown one.
HDDEDATA DdeAddData(HDDEDATA hData, LPBYTE pSrc, DWORD cb, DWORD cbOff);
// Copies at most cbMax bytes from cbOff into pDst; returns the bytes copied,
// or the size from cbOff when pDst is NULL. 0 for an unknown handle.
DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff);
// The handle's bytes, valid until DdeUnaccessData and while the handle
// lives; the size in *pcbDataSize when given. NULL for an unknown handle.
LPBYTE DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize);
BOOL DdeUnaccessData(HDDEDATA hData);
BOOL DdeFreeDataHandle(HDDEDATA hData);

inline UINT DdeInitialize(LPDWORD p, PFNCALLBACK f, DWORD a, DWORD r) { return DdeInitializeA(p, f, a, r); }
inline HSZ DdeCreateStringHandle(DWORD i, LPCSTR s, int cp) { return DdeCreateStringHandleA(i, s, cp); }
inline DWORD DdeQueryString(DWORD i, HSZ h, LPSTR s, DWORD n, int cp) { return DdeQueryStringA(i, h, s, n, cp); }
