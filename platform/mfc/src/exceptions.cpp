/*
 * Gives the exception classes their message texts and holds the functions that throw them.
 * Exceptions travel as pointers, and a handler ends them with Delete, which frees an object only
 * if it is marked for that. ReportError asks the virtual GetErrorMessage for a text and has
 * fallbacks when there is none. For files, a system error code is first reduced to a cause, and
 * the cause then selects the text.
 */
#include <cstring>
#include <new>
#include <string>

#include <afx.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Cuts the text to fit and always terminates it: with nMaxError 4, "File" becomes "Fil". A cut
// text still counts as success; FALSE means there was no buffer to write to.
BOOL CopyMessage(const std::string& text, LPTSTR lpszError, UINT nMaxError) {
  // The zero test also protects the next line, where 0 - 1 would wrap to the largest UINT and let
  // the copy run past the buffer.
  if (!lpszError || nMaxError == 0) return FALSE;
  size_t n = text.size() < nMaxError - 1 ? text.size() : nMaxError - 1;
  std::memcpy(lpszError, text.data(), n);
  lpszError[n] = '\0';
  return TRUE;
}

// "%1" stands for the file's name.
std::string WithFileName(const char* text, const CString& name) {
  std::string s = text;
  size_t at = s.find("%1");
  // Only the first marker is replaced and the inserted name is not searched again, so a "%1"
  // within a file name stays as it is.
  if (at != std::string::npos) s.replace(at, 2, name.IsEmpty() ? "an unnamed file" : name.GetString());
  return s;
}

}  // namespace

// Handlers call this and not delete, because a thrown object may be static, like the one in
// AfxThrowMemoryException. The pointer must not be used afterwards.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base class has no text of its own. It leaves an empty string in the buffer, and FALSE sends
// ReportError to its fallbacks.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = '\0';
  return FALSE;
}

// Tries the exception's own message, then the string resource nMessageID, then a fixed text. The
// result is the button the user pressed.
int CException::ReportError(UINT nType, UINT nMessageID) const {
  char text[512];
  if (!GetErrorMessage(text, sizeof text)) {
    if (nMessageID == 0 || LoadStringA(nullptr, nMessageID, text, sizeof text) <= 0)
      std::strcpy(text, "No message is available for this error.");
  }
  // The exclamation icon is added only if the caller's nType names no icon.
  if ((nType & MB_ICONMASK) == 0) nType |= MB_ICONEXCLAMATION;
  return MessageBoxA(nullptr, text, nullptr, nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("There is not enough memory to complete the operation.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("The operation is not supported.", lpszError, nMaxError);
}

// Reduces the many system codes to a few causes; a code without a case becomes genericException.
// The callers here store the system code next to the cause, so the detail is not lost.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case 16 /* ERROR_CURRENT_DIRECTORY */: return removeCurrentDir;
    case 82 /* ERROR_CANNOT_MAKE */: return directoryFull;
    case 25 /* ERROR_SEEK */:
    case 131 /* ERROR_NEGATIVE_SEEK */: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case 23 /* ERROR_CRC */:
    case 31 /* ERROR_GEN_FAILURE */: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case 33 /* ERROR_LOCK_VIOLATION */: return lockViolation;
    case ERROR_DISK_FULL:
    case 39 /* ERROR_HANDLE_DISK_FULL */: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

// Returns normally for code 0 and throws for any other, so the caller's next statement is reached
// only in the first case.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Indexed by cause, so the texts must stay in the order of the enumeration, from none to
  // endOfFile. A new cause needs its text at the same place.
  static const char* const kTexts[] = {
      "No error occurred with the file %1.",
      "An unexpected error occurred with the file %1.",
      "The file %1 cannot be found.",
      "The path of %1 is not valid.",
      "Too many files are open to open %1.",
      "Access to the file %1 is denied.",
      "The file %1 is not open.",
      "The current folder %1 cannot be removed.",
      "The folder of %1 is full.",
      "Cannot move to the requested position in %1.",
      "A device error occurred with the file %1.",
      "The file %1 is in use by another program.",
      "A locked part of the file %1 was accessed.",
      "The disk is full; %1 cannot be written.",
      "The end of the file %1 was reached unexpectedly.",
  };
  // The help context gets the cause as it was stored, before the range check below.
  if (pnHelpContext) *pnHelpContext = static_cast<UINT>(m_cause);
  // A cause outside the table is shown with the generic text, which keeps the index within the
  // array.
  int cause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
  // Building the text needs memory. If that runs out, the caller gets an empty message in its
  // buffer, not a second exception.
  try {
    return CopyMessage(WithFileName(kTexts[cause], m_strFileName), lpszError, nMaxError);
  } catch (const std::bad_alloc&) {
    return CopyMessage("", lpszError, nMaxError);
  }
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Follows the order of the archive causes up to badSchema, which is the limit of the range check
  // below.
  static const char* const kTexts[] = {
      "No error occurred with the archive %1.",
      "An unexpected error occurred with the archive %1.",
      "The archive %1 is read from and cannot be written.",
      "The end of the archive %1 was reached unexpectedly.",
      "The archive %1 is written to and cannot be read.",
      "The archive %1 holds a reference that is not valid.",
      "The archive %1 holds an object of an unexpected class.",
      "The archive %1 holds an object of an unsupported version.",
  };
  if (pnHelpContext) *pnHelpContext = static_cast<UINT>(m_cause);
  int cause = m_cause >= 0 && m_cause <= badSchema ? m_cause : genericException;
  try {
    return CopyMessage(WithFileName(kTexts[cause], m_strFileName), lpszError, nMaxError);
  } catch (const std::bad_alloc&) {
    return CopyMessage("", lpszError, nMaxError);
  }
}

// The object comes from the heap, and the handler that catches the pointer has to release it with
// Delete.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowMemoryException() {
  // One object for the whole process: throwing must not need memory.
  static CMemoryException s_memoryException;
  // Every handler gets this same object, so it must not be changed or deleted directly.
  throw &s_memoryException;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
