#pragma once
// Words of a search text and the highlight spans they become in one
// document. The tab view runs these over every document of its page.
#include <afx.h>
#include <afxcoll.h>

#include <mshtml.h>

// The pieces of the text between half-width blanks and the full-width
// blank (the code page's double-byte pair 0x81 0x40, taken only where a
// character starts); empty pieces are dropped.
void SplitSearchWords(LPCTSTR lpszText, CStringArray& words);

// Wraps every occurrence of each word (findText with nFlags) in the body
// into "<span id='<prefix>' style='<style>'>...</span>", word i taking
// style i modulo the number of styles. Occurrences that follow each other
// are all wrapped.
void HighlightDocument(IHTMLDocument2* pDocument, const CStringArray& words, const CStringArray& styles,
                       LPCTSTR lpszPrefix, long nFlags);

// Replaces every SPAN whose id is the prefix by its contents, nested ones
// too; the document's text stays as it was.
void RemoveHighlightDocument(IHTMLDocument2* pDocument, LPCTSTR lpszPrefix);
