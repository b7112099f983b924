#include "core/JapaneseText.h"

#include <cstring>
#include <string>
#include <vector>

#include <winnls.h>

namespace {

bool IsEucByte(BYTE b) { return b >= 0xA1 && b <= 0xFE; }
bool IsHalfWidthKana(BYTE b) { return b >= 0xA1 && b <= 0xDF; }
bool IsSjisLead(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(BYTE b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
// Lead bytes of the pairs that stand for JIS X 0208 rows 0x21-0x7E.
bool IsSjisJisLead(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }

// Writes the converted character unless it no longer fits; FALSE then.
class COutput {
 public:
  COutput(LPSTR lpszDest, int nDestSize) : m_p(reinterpret_cast<BYTE*>(lpszDest)), m_nRoom(nDestSize - 1) {}
  BOOL Put(BYTE b1) { return Put(&b1, 1); }
  BOOL Put(BYTE b1, BYTE b2) {
    const BYTE b[2] = {b1, b2};
    return Put(b, 2);
  }
  int Finish() {
    m_p[m_nUsed] = 0;
    return m_nUsed;
  }

 private:
  BOOL Put(const BYTE* b, int n) {
    if (m_nUsed + n > m_nRoom) return FALSE;
    std::memcpy(m_p + m_nUsed, b, static_cast<size_t>(n));
    m_nUsed += n;
    return TRUE;
  }
  BYTE* m_p;
  int m_nRoom;
  int m_nUsed = 0;
};

// Row and cell (0x21-0x7E each) to the Shift_JIS pair.
void JisToSjis(BYTE j1, BYTE j2, BYTE* s1, BYTE* s2) {
  int nLead = ((j1 - 0x21) >> 1) + 0x81;
  if (nLead > 0x9F) nLead += 0x40;
  int nTrail;
  if (j1 & 1) {
    nTrail = j2 + 0x1F;
    if (nTrail >= 0x7F) ++nTrail;
  } else {
    nTrail = j2 + 0x7E;
  }
  *s1 = static_cast<BYTE>(nLead);
  *s2 = static_cast<BYTE>(nTrail);
}

// The inverse, for a lead byte of IsSjisJisLead and a trail byte of
// IsSjisTrail.
void SjisToJis(BYTE s1, BYTE s2, BYTE* j1, BYTE* j2) {
  int nRow = 2 * (s1 - (s1 >= 0xE0 ? 0xC1 : 0x81)) + 0x21;
  int nCell;
  if (s2 >= 0x9F) {
    ++nRow;
    nCell = s2 - 0x7E;
  } else {
    nCell = s2 - 0x1F - (s2 >= 0x80 ? 1 : 0);
  }
  *j1 = static_cast<BYTE>(nRow);
  *j2 = static_cast<BYTE>(nCell);
}

// The longest start of a converted text that fits in nRoom bytes and ends
// at a character boundary of the code page.
int FitCharacters(UINT nCodePage, const std::string& strBytes, int nRoom) {
  int nLength = static_cast<int>(strBytes.size());
  if (nLength <= nRoom) return nLength;
  if (nCodePage == CP_UTF8) {
    int n = nRoom;
    while (n > 0 && (static_cast<BYTE>(strBytes[static_cast<size_t>(n)]) & 0xC0) == 0x80) --n;
    return n;
  }
  int n = 0;
  while (n < nLength) {
    int nChar = IsDBCSLeadByte(static_cast<BYTE>(strBytes[static_cast<size_t>(n)])) && n + 1 < nLength ? 2 : 1;
    if (n + nChar > nRoom) break;
    n += nChar;
  }
  return n;
}

// The whole source goes through a wide buffer of its own size, so a source
// of any length converts and the destination is never overrun.
int ConvertThroughWide(UINT nFrom, UINT nTo, LPCSTR lpszSource, LPSTR lpszDest, int nDestSize) {
  if (!lpszDest || nDestSize < 1) return 0;
  lpszDest[0] = 0;
  if (!lpszSource || !*lpszSource) return 0;
  int nSource = static_cast<int>(std::strlen(lpszSource));
  int nWide = MultiByteToWideChar(nFrom, 0, lpszSource, nSource, nullptr, 0);
  if (nWide <= 0) return 0;
  std::vector<WCHAR> wide(static_cast<size_t>(nWide));
  if (MultiByteToWideChar(nFrom, 0, lpszSource, nSource, wide.data(), nWide) != nWide) return 0;
  int nBytes = WideCharToMultiByte(nTo, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
  if (nBytes <= 0) return 0;
  std::string strBytes(static_cast<size_t>(nBytes), '\0');
  if (WideCharToMultiByte(nTo, 0, wide.data(), nWide, strBytes.data(), nBytes, nullptr, nullptr) != nBytes) return 0;
  int n = FitCharacters(nTo, strBytes, nDestSize - 1);
  std::memcpy(lpszDest, strBytes.data(), static_cast<size_t>(n));
  lpszDest[n] = 0;
  return n;
}

}  // namespace

int EucToSjis(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize) {
  if (!lpszDest || nDestSize < 1) return 0;
  COutput out(lpszDest, nDestSize);
  const BYTE* s = reinterpret_cast<const BYTE*>(lpszSource ? lpszSource : "");
  while (*s) {
    BOOL bFits;
    int nRead;
    if (s[0] < 0x80) {
      bFits = out.Put(s[0]);
      nRead = 1;
    } else if ((IsEucByte(s[0]) || s[0] == 0x8E || s[0] == 0x8F) && !s[1]) {
      break;  // cut off by the end of the source
    } else if (s[0] == 0x8E && IsHalfWidthKana(s[1])) {
      bFits = out.Put(s[1]);
      nRead = 2;
    } else if (IsEucByte(s[0]) && IsEucByte(s[1])) {
      BYTE b1, b2;
      JisToSjis(s[0] & 0x7F, s[1] & 0x7F, &b1, &b2);
      bFits = out.Put(b1, b2);
      nRead = 2;
    } else if (s[0] == 0x8F && IsEucByte(s[1])) {
      if (!s[2]) break;
      bFits = out.Put('?');
      nRead = IsEucByte(s[2]) ? 3 : 1;
    } else {
      bFits = out.Put('?');
      nRead = 1;
    }
    if (!bFits) break;
    s += nRead;
  }
  return out.Finish();
}

int SjisToEuc(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize) {
  if (!lpszDest || nDestSize < 1) return 0;
  COutput out(lpszDest, nDestSize);
  const BYTE* s = reinterpret_cast<const BYTE*>(lpszSource ? lpszSource : "");
  while (*s) {
    BOOL bFits;
    int nRead;
    if (s[0] < 0x80) {
      bFits = out.Put(s[0]);
      nRead = 1;
    } else if (IsHalfWidthKana(s[0])) {
      bFits = out.Put(0x8E, s[0]);
      nRead = 1;
    } else if (IsSjisLead(s[0]) && !s[1]) {
      break;  // cut off by the end of the source
    } else if (IsSjisJisLead(s[0]) && IsSjisTrail(s[1])) {
      BYTE j1, j2;
      SjisToJis(s[0], s[1], &j1, &j2);
      bFits = out.Put(j1 | 0x80, j2 | 0x80);
      nRead = 2;
    } else {
      // A pair outside JIS X 0208 is one unknown character; a stray byte
      // another.
      bFits = out.Put('?');
      nRead = IsSjisLead(s[0]) && IsSjisTrail(s[1]) ? 2 : 1;
    }
    if (!bFits) break;
    s += nRead;
  }
  return out.Finish();
}

int Utf8ToAnsi(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize) {
  return ConvertThroughWide(CP_UTF8, CP_ACP, lpszSource, lpszDest, nDestSize);
}

int AnsiToUtf8(LPCSTR lpszSource, LPSTR lpszDest, int nDestSize) {
  return ConvertThroughWide(CP_ACP, CP_UTF8, lpszSource, lpszDest, nDestSize);
}
