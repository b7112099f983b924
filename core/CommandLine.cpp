// Outside text in command lines.
#include "core/CommandLine.h"

#include <cstring>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void Escape(std::string& out, const char* p, bool bInQuotes, bool bQuoteFollows) {
  const std::size_t nStart = out.size();
  for (; *p; ++p) {
    if (*p == '"')
      out += "%22";
    else if (!bInQuotes && *p == ' ')
      out += "%20";
    else if (!bInQuotes && *p == '\t')
      out += "%09";
    else
      out.push_back(*p);
  }
  if (!bQuoteFollows) return;
  std::size_t nRun = 0;
  while (out.size() - nRun > nStart && out[out.size() - 1 - nRun] == '\\') ++nRun;
  out.append(nRun, '\\');
}

// TRUE when the line at p goes on with backslashes (none included) and '"'.
bool QuoteFollows(const char* p) {
  while (*p == '\\') ++p;
  return *p == '"';
}

// Where a scan of the line stands: in the program name or after it, inside
// quotes or not.
struct LineState {
  bool bInProgram = true;
  bool bStarted = false;  // a character of the program name has been seen
  bool bInQuotes = false;
};

// Moves the state over the template's own text from p; returns the number of
// bytes taken (at least one).
std::size_t Step(LineState& state, const char* p) {
  if (state.bInProgram) {
    if (!state.bStarted) {
      if (IsBlank(*p)) return 1;
      state.bStarted = true;
    }
    if (*p == '"') {
      state.bInQuotes = !state.bInQuotes;
    } else if (IsBlank(*p) && !state.bInQuotes) {
      state.bInProgram = false;
    }
    return 1;
  }
  if (*p == '\\') {
    std::size_t nRun = 0;
    while (p[nRun] == '\\') ++nRun;
    if (p[nRun] == '"' && nRun % 2) return nRun + 1;  // a literal quote
    return nRun;
  }
  if (*p == '"') {
    if (state.bInQuotes && p[1] == '"') return 2;  // a literal quote
    state.bInQuotes = !state.bInQuotes;
    return 1;
  }
  return 1;
}

}  // namespace

CString EscapeCommandLineText(LPCTSTR lpszText, BOOL bInQuotes, BOOL bQuoteFollows) {
  std::string out;
  Escape(out, lpszText ? lpszText : "", bInQuotes != FALSE, bQuoteFollows != FALSE);
  return CString(std::string_view(out));
}

CString QuoteCommandLineArgument(LPCTSTR lpszText) {
  std::string out = "\"";
  Escape(out, lpszText ? lpszText : "", true, true);
  out += '"';
  return CString(std::string_view(out));
}

CString ExpandCommandLine(LPCTSTR lpszTemplate, const CommandLineValue* pValues, std::size_t nCount) {
  std::string out;
  if (lpszTemplate == nullptr) return CString();
  LineState state;
  const char* p = lpszTemplate;
  while (*p) {
    const CommandLineValue* pMatch = nullptr;
    for (std::size_t i = 0; i < nCount && !pMatch; ++i) {
      const char* pName = pValues[i].lpszName;
      if (pName && *pName && std::strncmp(p, pName, std::strlen(pName)) == 0) pMatch = &pValues[i];
    }
    if (pMatch == nullptr) {
      const std::size_t nTaken = Step(state, p);
      out.append(p, nTaken);
      p += nTaken;
      continue;
    }
    p += std::strlen(pMatch->lpszName);
    const char* pValue = pMatch->lpszValue ? pMatch->lpszValue : "";
    // In the program name backslashes are plain, so only quotes and blanks
    // need care there.
    const bool bQuoteFollows = !state.bInProgram && QuoteFollows(p);
    Escape(out, pValue, state.bInQuotes, bQuoteFollows);
    if (state.bInProgram && *pValue) state.bStarted = true;
  }
  return CString(std::string_view(out));
}
