#pragma once
// What the tab view's files share and nobody else needs.
class CWindowListTree;

// The window-list panel, or NULL.
CWindowListTree* QuillmarWindowList();
