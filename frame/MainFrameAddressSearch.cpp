// The main frame as the address bar's searcher: the address menu's
// "SEARCHFAVORITES" entry opens the best-scoring bookmark
// (OpenFavoriteByKeyword); the engine search, the page search and the
// highlight have no searcher yet and do nothing.
#include "frame/MainFrame.h"

void CMainFrame::SearchWithEngine(LPCTSTR, BOOL) {}

void CMainFrame::DoSearchBarAction(int, CWnd*, BOOL, BOOL) {}
