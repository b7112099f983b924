#pragma once
// The highlight spans a search text's words become in one document (the
// words split by SplitSearchWords). The tab view runs these over every
// document of its page.
#include <afx.h>
#include <afxcoll.h>

#include <mshtml.h>

#include "browser/SearchEngine.h"

// Wraps every occurrence of each word (findText with nFlags) in the body
// into "<span id='<prefix>' style='<style>'>...</span>", word i taking
// style i modulo the number of styles. Occurrences that follow each other
// are all wrapped.
void HighlightDocument(IHTMLDocument2* pDocument, const CStringArray& words, const CStringArray& styles,
                       LPCTSTR lpszPrefix, long nFlags);

// Replaces every SPAN whose id is the prefix by its contents, nested ones
// too; the document's text stays as it was.
void RemoveHighlightDocument(IHTMLDocument2* pDocument, LPCTSTR lpszPrefix);

// A text range over the document's body (the caller releases it); NULL
// when the document has no body.
IHTMLTxtRange* CreateBodyTextRange(IHTMLDocument2* pDocument);
