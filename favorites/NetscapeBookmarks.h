#pragma once
// Bookmark files in the Netscape bookmark format, written and read.
//
// Writing escapes '&', '<', '>' and '"' in names and URLs, so that a title
// holding markup stays text; URLs lose any "<script=" part. Reading takes
// whole lines (any length), converts them from UTF-8 from the first line
// that declares "<META HTTP-EQUIV=" with "UTF-8" on, and decodes character
// references (&amp; &lt; &gt; &quot; &apos; &nbsp; and numeric ones) in
// names, URLs and comments.
#include <string>
#include <vector>

#include <afx.h>

#include "favorites/FavoriteNode.h"

// The whole file's text for the root's children ("\n" line ends; the file
// holds CR LF). lpszDate: the folders' ADD_DATE.
std::string FormatNetscapeBookmarks(const CFavoriteFolder& root, LPCTSTR lpszDate);
// Writes the file, replacing an existing one only with the whole new text.
// The date is taken at the first export of the run and kept for the later
// ones. FALSE when the file could not be written.
BOOL ExportNetscapeBookmarks(LPCTSTR lpszPath, const CFavoriteFolder& root);

// The lines of a bookmark file's bytes: split at line feeds, a trailing
// carriage return removed, leading white space skipped, UTF-8 converted
// from the declaring line on.
std::vector<std::string> SplitBookmarkLines(const std::string& bytes);
// Parses the lines into the target folder (nodes appended as they are
// read; a folder is appended when it closes). FALSE on a missing doctype or
// "<DL>" line, a bookmark line without its HREF, or a folder left open; the
// target then holds what was appended before.
BOOL ParseNetscapeBookmarks(const std::vector<std::string>& lines, CFavoriteFolder& target);

enum NetscapeImportResult {
  NETSCAPE_IMPORTED,
  NETSCAPE_NOT_FOUND,     // the file cannot be opened
  NETSCAPE_PARSE_FAILED,  // see ParseNetscapeBookmarks
};
// Reads the file into the target. Shows nothing.
NetscapeImportResult ImportNetscapeBookmarks(CFavoriteFolder& target, LPCTSTR lpszPath);

// Character references decoded (unknown ones kept as they are).
CString DecodeHtmlEntities(const std::string& text);
// '&', '<', '>' and '"' written as references.
std::string EscapeHtml(const CString& text);
