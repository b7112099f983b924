#pragma once
// CSearchEngine: one search engine of the search bar, copied by value; the
// frame keeps them in order in m_searchEngines (the position is the
// engine's index). A new record has empty texts and zero numbers.
#include <vector>

#include <afx.h>

struct CSearchEngine {
  CString Name;   // compared exactly
  CString First;  // text before the encoded keyword, or "group:" + names
  CString Last;   // text after the encoded keyword
  int Lock = 0;   // nonzero: the result's tab is locked once loaded
  int Encode = 0; // 0 nothing, 1 URL encode, 2 UTF-8, 3 EUC
  int Shortcut = 0;
  int Icon = 0;
};

using CSearchEngineList = std::vector<CSearchEngine>;
