#pragma once
// Data protection: bytes sealed with a key of the current user, which only
// the same user can open again.
//
// The user's key is 32 random bytes in a file of mode 0600 made on first use:
// TWPLATFORM_PROTECT_KEY, else "tarnwick-platform/protect.key" in the user's
// data folder (where the layer's registry lives). Test programs keep a key in
// memory only, unless a test points them at a file (ScopedProtectKey).
// A sealed blob is the layer's own: "TWDP", a version byte, a 12-byte nonce,
// then the description and data encrypted with AES-256-GCM and its 16-byte
// tag; the optional entropy is authenticated along with them, so the blob
// opens only with the same entropy. Two seals of one value differ.
//
// Inventory: CryptProtectData, CryptUnprotectData: done for the current user
// (CRYPTPROTECT_UI_FORBIDDEN and CRYPTPROTECT_AUDIT accepted;
// CRYPTPROTECT_LOCAL_MACHINE and a prompt that asks to be shown: fixme,
// ERROR_CALL_NOT_IMPLEMENTED). CryptProtectMemory and the rest: not provided.
#include <wintypes.h>

typedef struct _CRYPTOAPI_BLOB {
  DWORD cbData;
  BYTE* pbData;
} DATA_BLOB, *PDATA_BLOB, CRYPT_INTEGER_BLOB, *PCRYPT_INTEGER_BLOB;

typedef struct _CRYPTPROTECT_PROMPTSTRUCT {
  DWORD cbSize;
  DWORD dwPromptFlags;
  HWND hwndApp;
  LPCWSTR szPrompt;
} CRYPTPROTECT_PROMPTSTRUCT, *PCRYPTPROTECT_PROMPTSTRUCT;

#define CRYPTPROTECT_UI_FORBIDDEN 0x1
#define CRYPTPROTECT_LOCAL_MACHINE 0x4
#define CRYPTPROTECT_AUDIT 0x10
#define CRYPTPROTECT_PROMPT_ON_UNPROTECT 0x1
#define CRYPTPROTECT_PROMPT_ON_PROTECT 0x2

// pDataOut->pbData is the caller's, freed with LocalFree. FALSE with
// ERROR_INVALID_PARAMETER for a missing input or output, or the platform's
// error when the user's key can be neither read nor made.
BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR szDataDescr, DATA_BLOB* pOptionalEntropy, PVOID pvReserved,
                      CRYPTPROTECT_PROMPTSTRUCT* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);
// The data (and, when asked, the description, both freed with LocalFree)
// of a blob sealed for this user with the same entropy. FALSE with
// ERROR_INVALID_DATA for any other bytes (damaged, cut, another user's key,
// other entropy); the outputs are then left untouched.
BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, PVOID pvReserved,
                        CRYPTPROTECT_PROMPTSTRUCT* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);
