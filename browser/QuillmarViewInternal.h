#pragma once
// What the tab view's files share and nobody else needs.
class CWindowListSink;

// The window-list panel, or NULL.
CWindowListSink* QuillmarWindowList();
