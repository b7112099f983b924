#pragma once
// Free functions the bars, panels and page commands share (the page title
// with the tabs); the file name made of a text is the core's
// MakeValidFileName (core/URLText.h).
#include <afxhtml.h>

#include "browser/PageTitle.h"
#include "core/URLText.h"
