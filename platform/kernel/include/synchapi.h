#pragma once
// Mutexes and waits on kernel objects.
//
// Named objects (mutexes here, shared memory in memoryapi.h) are shared by
// every process of the user's desktop:
// - A name is case-sensitive and at most MAX_PATH characters (longer:
//   ERROR_FILENAME_EXCED_RANGE). "Local\X" is the same object as "X";
//   "Global\X" lives in a namespace of its own. Any other backslash fails
//   with ERROR_BAD_PATHNAME. NULL or "" makes an unnamed object that only
//   this process sees.
// - An object exists while some process holds a handle to it (a view, for
//   shared memory); the last CloseHandle removes it, and a process that ends
//   closes all of its handles.
// - Creating an existing name opens that object and sets ERROR_ALREADY_EXISTS;
//   creating a new one sets the last error to 0. Opening a missing name fails
//   with ERROR_FILE_NOT_FOUND. A name that belongs to another kind of object
//   fails with ERROR_INVALID_HANDLE. Security attributes and handle
//   inheritance are accepted and ignored.
//
// Inventory: CreateMutexA, OpenMutexA, ReleaseMutex, WaitForSingleObject,
// WaitForMultipleObjects (done, for mutex handles; any other handle fails
// with ERROR_INVALID_HANDLE).
#include <wintypes.h>
#include <winerror.h>
#include <fileapi.h>

#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
#ifndef STANDARD_RIGHTS_REQUIRED
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L
#endif
#define MUTEX_MODIFY_STATE 0x0001
#define MUTEX_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | MUTEX_MODIFY_STATE)

#define INFINITE 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

// A mutex is owned by a thread, recursively: every wait that succeeds on it
// counts once and every ReleaseMutex of the owner undoes one; at zero it is
// free. initial_owner makes the calling thread its owner only when the call
// creates the mutex (it is ignored for an existing one). The handle has
// MUTEX_ALL_ACCESS.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initial_owner, LPCSTR name);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES s, BOOL o, LPCSTR n) { return CreateMutexA(s, o, n); }

// The handle has the access asked for: waiting needs SYNCHRONIZE
// (ERROR_ACCESS_DENIED otherwise). NULL name: ERROR_INVALID_PARAMETER.
HANDLE OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
inline HANDLE OpenMutex(DWORD a, BOOL i, LPCSTR n) { return OpenMutexA(a, i, n); }

// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex,
// ERROR_INVALID_HANDLE when the handle is no mutex.
BOOL ReleaseMutex(HANDLE mutex);

// Waits until the object is signalled (a mutex: free or already owned by the
// calling thread, which then owns it once more).
// Returns WAIT_OBJECT_0; WAIT_ABANDONED when the mutex was abandoned: its
// owner's process ended, or closed its last handle, without releasing it (the
// caller owns it now, and the state it guards may be half-written);
// WAIT_TIMEOUT; WAIT_FAILED with the last error set.
// Timeouts run on the layer's clock. A timeout of 0 only tests. With the real
// clock the call blocks (INFINITE: until the object is signalled). With a
// test's manual clock nothing blocks for real: a finite timeout that the
// object cannot meet at once moves the clock by the whole timeout and tests
// once more, and an INFINITE wait that cannot be met at once would never
// return: it announces the gap and fails with ERROR_POSSIBLE_DEADLOCK.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// wait_all FALSE: the lowest index of a signalled object, as WAIT_OBJECT_0 +
// i or WAIT_ABANDONED_0 + i. wait_all TRUE: waits until all are signalled at
// the same moment and takes them all (WAIT_OBJECT_0, or WAIT_ABANDONED_0 + i
// for the first abandoned one); it takes none while any is busy.
// count 0 or above MAXIMUM_WAIT_OBJECTS, or one object twice with wait_all:
// WAIT_FAILED with ERROR_INVALID_PARAMETER.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds);
