/*
 * Wraps a Win32 file handle and reports failures as CFileException. m_hFile is
 * INVALID_HANDLE_VALUE while no file is open, and opening and closing go by that value. Open
 * itself does not throw for a system error but returns FALSE and fills in the caller's exception
 * object, which the opening constructor turns into a throw. Reading, writing and seeking share the
 * handle's one file position.
 */
#include <afx.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

// Takes over the handle, which the destructor will close. No name is stored, so error messages
// speak of an unnamed file.
CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  // The result is ignored because a destructor should not throw. Call Close first to learn of a
  // failure.
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  auto fail = [&](LONG os_error) {
    if (pError) {
      pError->m_cause = CFileException::OsErrorToException(os_error);
      pError->m_lOsError = os_error;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  };
  // An object holds one file at a time, so a second Open fails and leaves the first file open.
  // Text mode is refused as well.
  if (m_hFile != INVALID_HANDLE_VALUE || (nOpenFlags & typeText)) return fail(ERROR_INVALID_PARAMETER);
  DWORD access = 0;
  // The low two bits hold one access mode, not a set of flags, and the unused value 3 is refused.
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  DWORD share = 0;
  // These flags say what others may not do, while Win32 wants what they may do: shareDenyWrite
  // therefore becomes FILE_SHARE_READ.
  switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
  }
  DWORD disposition = OPEN_EXISTING;
  // Without modeCreate the file has to exist. With it, an existing file is emptied unless
  // modeNoTruncate is also given, which has no effect alone.
  if (nOpenFlags & modeCreate) disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  HANDLE h = CreateFileA(lpszFileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(static_cast<LONG>(GetLastError()));
  m_hFile = h;
  m_strFileName = lpszFileName;
  return TRUE;
}

void CFile::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  BOOL ok = CloseHandle(m_hFile);
  // Cleared before the error check, so that after a throw the destructor does not close the handle
  // a second time.
  m_hFile = INVALID_HANDLE_VALUE;
  if (!ok) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

// Closes like Close but ignores errors, so it can be used while another failure is being handled.
void CFile::Abort() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

// May return less than nCount; at the end of the file it returns 0 without throwing.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // A write that succeeds but is short is reported as a full disk.
  if (written != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONG high = static_cast<LONG>(lOff >> 32);
  DWORD low = SetFilePointer(m_hFile, static_cast<LONG>(lOff & 0xFFFFFFFF), &high, nFrom);
  // 0xFFFFFFFF is also a valid low half of a position, so only the last error shows whether the
  // call failed.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // Joins the two halves: at 5 GiB high is 1 and low is 0x40000000, which gives 0x140000000. The
  // DWORD cast keeps the sign of high from spreading.
  return (static_cast<ULONGLONG>(static_cast<DWORD>(high)) << 32) | low;
}

// A move by 0 changes nothing and returns the position. The cast is needed because Seek is not
// const.
ULONGLONG CFile::GetPosition() const { return const_cast<CFile*>(this)->Seek(0, current); }

ULONGLONG CFile::GetLength() const {
  DWORD high = 0;
  DWORD low = GetFileSize(m_hFile, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return (static_cast<ULONGLONG>(high) << 32) | low;
}

// Cuts or extends the file at the file position, so it first moves there and leaves the position
// at the new end.
void CFile::SetLength(ULONGLONG dwNewLen) {
  Seek(static_cast<LONGLONG>(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

void CFile::Flush() {
  if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}
