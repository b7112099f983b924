#pragma once
// The link and image addresses of an HTML text, found by a plain scan for
// the attribute names (no HTML parsing): "href" or "src" in lower case at a
// character start, then an optional blank, '=', an optional blank and the
// value: to the next double quote when it begins with one, else to the next
// blank, tab, line end or '>'. A name followed by anything else (as in "hreflang=") is
// passed over and the scan goes on. The scan stops at a value that is never
// closed. Single quotes are not recognised: such a value keeps its quotes.
#include <afx.h>

#include "core/URLList.h"

// Append the raw values, unresolved.
void CollectHrefValues(CURLList& list, LPCTSTR lpszHTML);
void CollectSrcValues(CURLList& list, LPCTSTR lpszHTML);

// Append the absolute address of every href value, resolved against the
// page's URL: "#x" replaces the page's fragment; a value with neither "://"
// nor ":\" that does not begin with "mailto:" is relative to the page's
// directory ('/' first: to its root), each leading "./" is dropped and each
// leading "../" takes the base one level up, never above the root. A value
// that begins with "//" names its own host and takes the page's scheme. Every
// value then has "&amp;" turned into '&' and backslashes into '/'.
void ExtractLinkURLs(CURLList& list, LPCTSTR lpszHTML, LPCTSTR lpszPageURL);
// The same for src values with a simpler rule for relative values: one
// leading "../" is dropped and the rest put after the root; a leading '/' or
// backslash is dropped and the rest put after the root; anything else is put
// after the directory; "//" takes the page's scheme as for links.
void ExtractImageURLs(CURLList& list, LPCTSTR lpszHTML, LPCTSTR lpszPageURL);
