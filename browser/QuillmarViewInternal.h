#pragma once
// What the tab view's files share and nobody else needs.
class CMainFrame;
class CWindowListTree;

// The main frame, or NULL while the main window is none (a test's own
// frame, start-up, exit).
CMainFrame* QuillmarMainFrame();
// The window-list panel, or NULL.
CWindowListTree* QuillmarWindowList();
