#pragma once
// COM and automation in one include.
#include <docobj.h>
#include <objbase.h>
#include <ocidl.h>
#include <oleauto.h>
#include <servprov.h>
#include <oledrag.h>

// The clipboard through OLE (over the windows area's clipboard). A data
// object over the clipboard as it is when asked: GetData with TYMED_HGLOBAL
// and DVASPECT_CONTENT gives a copy of a format's global block (the caller
// frees it with ReleaseStgMedium). Needs OLE initialised
// (CO_E_NOTINITIALIZED); CLIPBRD_E_CANT_OPEN while another window holds the
// clipboard.
HRESULT OleGetClipboard(IDataObject** data);
// Puts on the clipboard, at once, every format the object gives in global
// memory (the standard formats and those registered); NULL empties it.
HRESULT OleSetClipboard(IDataObject* data);
