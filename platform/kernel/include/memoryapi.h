#pragma once
// Shared memory: file mappings backed by the paging file.
//
// Names follow the rules of synchapi.h. A mapping is real shared memory: the
// views of every process of the desktop show the same bytes, at the same
// offsets, as they are written. A new mapping is filled with zeros.
//
// Inventory: CreateFileMappingA (done for INVALID_HANDLE_VALUE, the paging
// file; a mapping of a file is a gap: fixme, ERROR_CALL_NOT_IMPLEMENTED),
// OpenFileMappingA, MapViewOfFile, UnmapViewOfFile (done).
#include <wintypes.h>
#include <winerror.h>
#include <fileapi.h>

#ifndef STANDARD_RIGHTS_REQUIRED
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L
#endif

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_EXECUTE_WRITECOPY 0x80
#define PAGE_GUARD 0x100
#define PAGE_NOCACHE 0x200
#define PAGE_WRITECOMBINE 0x400
#define SEC_IMAGE 0x01000000
#define SEC_RESERVE 0x04000000
#define SEC_COMMIT 0x08000000
#define SEC_NOCACHE 0x10000000

#define SECTION_QUERY 0x0001
#define SECTION_MAP_WRITE 0x0002
#define SECTION_MAP_READ 0x0004
#define SECTION_MAP_EXECUTE 0x0008
#define SECTION_EXTEND_SIZE 0x0010
#define SECTION_ALL_ACCESS                                                                             \
  (STANDARD_RIGHTS_REQUIRED | SECTION_QUERY | SECTION_MAP_WRITE | SECTION_MAP_READ | SECTION_MAP_EXECUTE | \
   SECTION_EXTEND_SIZE)
#define FILE_MAP_COPY SECTION_QUERY
#define FILE_MAP_WRITE SECTION_MAP_WRITE
#define FILE_MAP_READ SECTION_MAP_READ
#define FILE_MAP_ALL_ACCESS SECTION_ALL_ACCESS
#define FILE_MAP_EXECUTE 0x0020

// file must be INVALID_HANDLE_VALUE. protect: PAGE_READONLY, PAGE_READWRITE
// or PAGE_WRITECOPY, optionally with SEC_COMMIT; the size is
// (size_high << 32) | size_low bytes and must not be 0
// (ERROR_INVALID_PARAMETER). An existing name is opened with the size it
// already has, whatever size is asked for (ERROR_ALREADY_EXISTS); its
// protection stays too. The handle has full access. More than 1 GiB, or
// memory the system cannot provide: ERROR_NOT_ENOUGH_MEMORY.
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD size_high,
                          DWORD size_low, LPCSTR name);
inline HANDLE CreateFileMapping(HANDLE f, LPSECURITY_ATTRIBUTES s, DWORD p, DWORD h, DWORD l, LPCSTR n) {
  return CreateFileMappingA(f, s, p, h, l, n);
}

// access: FILE_MAP_READ, FILE_MAP_WRITE, FILE_MAP_ALL_ACCESS (a view asks no
// more than the handle allows). NULL name: ERROR_INVALID_PARAMETER.
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
inline HANDLE OpenFileMapping(DWORD a, BOOL i, LPCSTR n) { return OpenFileMappingA(a, i, n); }

// Maps bytes from the offset ((offset_high << 32) | offset_low, a multiple
// of 65536, else ERROR_MAPPED_ALIGNMENT); bytes 0 maps up to the end. access:
// FILE_MAP_READ (reading only), FILE_MAP_WRITE or FILE_MAP_ALL_ACCESS
// (reading and writing), FILE_MAP_COPY (a private copy that others do not
// see). Beyond the mapping's size, more than the handle allows, or writing to
// a read-only mapping: NULL with ERROR_ACCESS_DENIED.
// The view keeps the mapping alive after its handles are closed, until
// UnmapViewOfFile.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, SIZE_T bytes);

// address: any address inside a view of this process; FALSE with
// ERROR_INVALID_ADDRESS otherwise.
BOOL UnmapViewOfFile(LPCVOID address);

// The memory of the system. Sizes are bytes in SIZE_T, the width of an
// address here, so a machine with more than 4 GiB is reported whole.
typedef struct _MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of the physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;

// Fills the record (dwLength is set to its size). The physical memory is
// the machine's (total, and available as the system counts it), or what the
// test driver set; the paging file is the swap space; the virtual figures
// are the process's address space limit.
void GlobalMemoryStatus(LPMEMORYSTATUS status);
