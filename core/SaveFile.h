#pragma once
// The one way the program saves a file. The bytes go to a temporary file
// beside the target ("<target>.tmp"), which is flushed to the disk and then
// put in the target's place in one step. On any failure the temporary file is
// deleted and the target keeps its old content: a save never leaves a file
// cut short, nor destroys the previous copy before the new one is complete.
#include <cstddef>

#include <windows.h>

// A target that holds exactly these bytes already is not written again.
// TRUE when the target now holds exactly these bytes (size 0: an empty file).
// FALSE, with the platform's last error, when the temporary file cannot be
// created or written whole, or the target cannot be replaced (for example a
// read-only target, or a missing folder).
BOOL SaveFileContents(LPCTSTR path, const void* data, size_t size);
