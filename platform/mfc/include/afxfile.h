#pragma once
// CFile, a file on a platform handle, and CMemFile, a file in memory. Errors
// are thrown as CFileException* (CMemoryException* when a memory file cannot
// grow); Open reports its failure through its result instead.
//
// Inventory: CFile (Open, Close, Abort, Read, Write, Seek, SeekToBegin,
// SeekToEnd, GetPosition, GetLength, SetLength, Flush, GetFilePath: done;
// locking, duplication, status: not provided), CMemFile (growing and attached
// buffers, Attach, Detach: done), CStdioFile (text mode ReadString and
// WriteString: done; typeBinary lines untranslated).
#include <afxexcept.h>
#include <afxobj.h>
#include <afxstr.h>
#include <handleapi.h>

#include <string>

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile();
  // Takes the handle over: it is closed with the object.
  explicit CFile(HANDLE hFile);
  // Opens at once; throws CFileException* on failure.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;  // closes a handle still open, ignoring errors

  // FALSE on failure, with the cause in *pError when given. typeText is
  // refused here (CFile is binary).
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  virtual void Abort();  // closes without throwing

  virtual UINT Read(void* lpBuf, UINT nCount);  // the bytes read; 0 at the end
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();

  CString GetFilePath() const { return m_strFileName; }

  HANDLE m_hFile;

 protected:
  CString m_strFileName;
};

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  // An empty file whose buffer grows in steps of nGrowBytes.
  explicit CMemFile(UINT nGrowBytes = 1024);
  // A file over the caller's buffer, which it keeps owning. With nGrowBytes 0
  // the file cannot grow past nBufferSize (a write past it throws
  // CMemoryException*); otherwise the file moves to its own heap block when
  // it grows.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller and empties the file. A buffer the file
  // allocated itself is freed with free().
  BYTE* Detach();

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  // Positions past the end are allowed (a write there fills the gap with 0);
  // before the start throw CFileException::badSeek.
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }
  BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }

 protected:
  virtual BYTE* Alloc(SIZE_T nBytes);
  virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
  virtual void Free(BYTE* lpMem);
  void GrowFile(SIZE_T dwNewLen);

  UINT m_nGrowBytes;
  SIZE_T m_nPosition;
  SIZE_T m_nBufferSize;
  SIZE_T m_nFileSize;
  BYTE* m_lpBuffer;
  BOOL m_bAutoDelete;  // the buffer is the file's own
};

// A file read and written in lines. In text mode (the default; typeText)
// "\r\n" reads as "\n", a Ctrl+Z (0x1A) ends what can be read, and each "\n"
// written goes out as "\r\n"; with typeBinary bytes pass unchanged.
// ReadString(CString&) takes a line without its end and returns FALSE at
// the end of the file (nothing read); ReadString(buffer, nMax) takes at most
// nMax - 1 characters with the "\n", as fgets does, NULL at the end.
// Read and Write are the file's bytes, translated the same way. Lines are
// read through a buffer: Seek and GetPosition count the file's own bytes,
// those taken into the buffer included.
class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  void Close() override;
  void Abort() override;

  virtual BOOL ReadString(CString& rString);
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual void WriteString(LPCTSTR lpsz);
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;

 private:
  // The next character of the file as text mode gives it; -1 at the end.
  int Next();
  bool m_bText = true;
  bool m_bEnded = false;  // a Ctrl+Z was read
  std::string m_buffer;
  std::size_t m_at = 0;
};
