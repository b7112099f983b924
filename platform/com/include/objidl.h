/*
 * Describes how data moves between a source and a consumer. The consumer states the format and
 * acceptable storage in a FORMATETC, IDataObject answers with a filled STGMEDIUM, and the consumer
 * ends by passing that to ReleaseStgMedium. Apart from this exchange, IPersistFile lets an object
 * load and save itself by file name.
 */
#pragma once
// Data objects, storage media and persistence interfaces.
#include <unknwn.h>

typedef WORD CLIPFORMAT;
typedef struct tagDVTARGETDEVICE DVTARGETDEVICE;
struct IStream;
struct IStorage;
struct IEnumFORMATETC;
struct IEnumSTATDATA;
struct IAdviseSink;

typedef enum tagDVASPECT { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 } DVASPECT;
// Single bits, so a FORMATETC can accept several kinds at once (TYMED_HGLOBAL | TYMED_ISTREAM is
// 5), while a filled STGMEDIUM names just one.
typedef enum tagTYMED {
  TYMED_HGLOBAL = 1,
  TYMED_FILE = 2,
  TYMED_ISTREAM = 4,
  TYMED_ISTORAGE = 8,
  TYMED_GDI = 16,
  TYMED_MFPICT = 32,
  TYMED_ENHMF = 64,
  TYMED_NULL = 0
} TYMED;

typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

typedef struct tagSTGMEDIUM {
  DWORD tymed;
  // The members share storage, so check tymed before reading one.
  union {
    HBITMAP hBitmap;
    void* hMetaFilePict;
    void* hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  // Null leaves the contents to whoever releases the medium; otherwise this object controls their
  // lifetime.
  IUnknown* pUnkForRelease;
} STGMEDIUM, *LPSTGMEDIUM;

DEFINE_GUID(IID_IDataObject, 0x0000010E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IPersist, 0x0000010C, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IPersistFile, 0x0000010B, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

struct IDataObject : IUnknown {
  STDMETHOD(GetData)(FORMATETC* format, STGMEDIUM* medium) PURE;
  STDMETHOD(GetDataHere)(FORMATETC* format, STGMEDIUM* medium) PURE;
  STDMETHOD(QueryGetData)(FORMATETC* format) PURE;
  STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* in, FORMATETC* out) PURE;
  // With release TRUE a successful call passes ownership of the medium to the data object; with
  // FALSE the caller still frees it.
  STDMETHOD(SetData)(FORMATETC* format, STGMEDIUM* medium, BOOL release) PURE;
  STDMETHOD(EnumFormatEtc)(DWORD direction, IEnumFORMATETC** e) PURE;
  STDMETHOD(DAdvise)(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) PURE;
  STDMETHOD(DUnadvise)(DWORD connection) PURE;
  STDMETHOD(EnumDAdvise)(IEnumSTATDATA** e) PURE;
};
typedef IDataObject* LPDATAOBJECT;

struct IPersist : IUnknown {
  STDMETHOD(GetClassID)(CLSID* clsid) PURE;
};

// Zero, so it cannot be tested with a bitwise AND; it is the absence of the write bits.
#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L
#define STGM_SHARE_DENY_NONE 0x00000040L
#define STGM_CREATE 0x00001000L

struct IPersistFile : IPersist {
  STDMETHOD(IsDirty)() PURE;
  STDMETHOD(Load)(LPCOLESTR file_name, DWORD mode) PURE;
  STDMETHOD(Save)(LPCOLESTR file_name, BOOL remember) PURE;
  STDMETHOD(SaveCompleted)(LPCOLESTR file_name) PURE;
  STDMETHOD(GetCurFile)(LPOLESTR* file_name) PURE;
};

// Frees what a medium holds (the global block, the file name) unless another
// object owns it.
void ReleaseStgMedium(STGMEDIUM* medium);
