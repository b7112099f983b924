#pragma once
// The framework's base: CObject and runtime classes, exceptions, files and
// archives, CString and the collections.
#include <windows.h>

#include <afxobj.h>
#include <afxstr.h>
#include <afxcoll.h>
#include <afxexcept.h>
#include <afxfile.h>
#include <afxarch.h>
#include <afxobcoll.h>
