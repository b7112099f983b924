#include "favorites/KeywordSearch.h"

#include <algorithm>
#include <string>

#include <windows.h>

namespace {

// The full-width blank in the ANSI code page; empty where it has none.
std::string FullWidthBlank() {
  const WCHAR wide[] = {0x3000};
  char bytes[8] = {};
  BOOL bDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, 1, bytes, sizeof bytes, nullptr, &bDefault);
  if (n != 2 || bDefault) return std::string();
  return std::string(bytes, 2);
}

CString Upper(const CString& str) {
  CString copy = str;
  copy.MakeUpper();
  return copy;
}

int FieldScore(const CString& upperField, const CString& upperWord, int nWeight) {
  const int nField = upperField.GetLength(), nWord = upperWord.GetLength();
  if (nField < 1 || nField < nWord || upperField.Find(upperWord) < 0) return 0;
  return nWeight + std::max(1, 100 * nWord / nField);
}

void SearchTree(CFavoriteFolder& root, const std::vector<CString>& words, CFavoriteItem*& pBest, int& nBest) {
  // Depth first in child order without recursion.
  std::vector<std::pair<CFavoriteFolder*, size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto& [pFolder, nNext] = stack.back();
    if (nNext == pFolder->GetChildren().size()) {
      stack.pop_back();
      continue;
    }
    CFavoriteNode* pChild = pFolder->GetChildren()[nNext++];
    if (pChild->IsFolder()) {
      stack.emplace_back(static_cast<CFavoriteFolder*>(pChild), 0);
      continue;
    }
    if (pChild->GetType() != FAVORITE_ITEM) continue;
    auto* pItem = static_cast<CFavoriteItem*>(pChild);
    const int nScore = ScoreFavorite(*pItem, words);
    if (nScore <= 0) continue;
    if (!pBest || nScore > nBest || (nScore == nBest && pItem->m_nVisitCount > pBest->m_nVisitCount)) {
      pBest = pItem;
      nBest = nScore;
    }
  }
}

}  // namespace

std::vector<CString> SplitKeywords(LPCTSTR lpszText) {
  // The code page may change between calls (the tests switch it).
  const std::string strBlank = FullWidthBlank();
  std::vector<CString> words;
  std::string word;
  const std::string text = lpszText ? lpszText : "";
  for (size_t i = 0; i < text.size();) {
    // A lead byte pairs with a byte that can trail it; before a blank it
    // stands alone, and the blank still separates.
    const bool bLead = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() &&
                       static_cast<BYTE>(text[i + 1]) >= 0x40;
    const size_t nChar = bLead ? 2 : 1;
    const bool bBlank = text[i] == ' ' || text[i] == '\t' ||
                        (bLead && !strBlank.empty() && text.compare(i, 2, strBlank) == 0);
    if (bBlank) {
      if (!word.empty()) words.emplace_back(std::string_view(word));
      word.clear();
    } else {
      word.append(text, i, nChar);
    }
    i += nChar;
  }
  if (!word.empty()) words.emplace_back(std::string_view(word));
  return words;
}

int ScoreFavorite(const CFavoriteItem& item, const std::vector<CString>& upperWords) {
  const CString strName = Upper(item.m_strName), strComment = Upper(item.m_strComment), strURL = Upper(item.m_strURL);
  int nTotal = 0;
  for (const CString& word : upperWords) {
    const int nWord = FieldScore(strName, word, 150) + FieldScore(strComment, word, 80) + FieldScore(strURL, word, 20);
    if (nWord == 0) return 0;
    nTotal += nWord;
  }
  return nTotal;
}

CFavoriteItem* FindFavoriteByKeywords(CFavoriteFolder& favorites, CFavoriteFolder& links, LPCTSTR lpszText) {
  std::vector<CString> words = SplitKeywords(lpszText);
  if (words.empty()) return nullptr;
  for (CString& word : words) word.MakeUpper();
  CFavoriteItem* pBest = nullptr;
  int nBest = 0;
  SearchTree(favorites, words, pBest, nBest);
  if (!pBest) SearchTree(links, words, pBest, nBest);
  return pBest;
}
