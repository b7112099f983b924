#pragma once
// Putting outside text (an address, a page's text, a folder) into a command
// line so that it stays one piece of the argument it stands in and cannot
// change the other arguments. The rules are those of the programs that read
// the line: after the program name, blanks and tabs part arguments outside
// double quotes, a run of backslashes before '"' stands for half as many
// backslashes (an odd run also for a literal '"'), and backslashes elsewhere
// are plain. In the program name quotes only group and backslashes are plain.
#include <afx.h>

#include <cstddef>

// One placeholder of a command-line template and the text it stands for.
struct CommandLineValue {
  LPCTSTR lpszName;   // e.g. "{URL}"
  LPCTSTR lpszValue;  // NULL counts as empty
};

// The text as part of a command line at a place inside double quotes
// (bInQuotes) or outside them, followed by the line's own '"' (bQuoteFollows:
// the next characters of the line are backslashes, if any, and then '"'):
// each '"' becomes %22; outside quotes each blank becomes %20 and each tab
// %09; when a quote follows, the text's own trailing backslashes are doubled
// so that they stay backslashes and the quote keeps its meaning.
CString EscapeCommandLineText(LPCTSTR lpszText, BOOL bInQuotes, BOOL bQuoteFollows);

// The text as one whole quoted argument: '"', the text escaped as above,
// '"'. An empty text gives "\"\"".
CString QuoteCommandLineArgument(LPCTSTR lpszText);

// A command-line template with every placeholder replaced by its text,
// escaped for the place where the placeholder stands (inside or outside the
// template's quotes, in the program name or an argument). One pass from left
// to right: text put in is never searched for placeholders again. When two
// names could match at one place, the first in the array wins.
CString ExpandCommandLine(LPCTSTR lpszTemplate, const CommandLineValue* pValues, std::size_t nCount);
