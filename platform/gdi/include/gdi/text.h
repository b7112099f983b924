#pragma once
// Fonts and text. A font is drawn in a real face that fontconfig matches to
// the one asked for: the interface faces ("MS Shell Dlg", "Tahoma",
// "System", "MS UI Gothic"...) in DejaVu Sans, Japanese faces in VL Gothic,
// fixed-pitch ones in DejaVu Sans Mono; a character the face lacks comes
// from the next face that has it (VL Gothic first, so Japanese text of code
// page 932 reads). Glyphs are anti-aliased unless the font asks for
// NONANTIALIASED_QUALITY. lfHeight < 0 is the character height (the em),
// > 0 the cell height, 0 a cell of 13 pixels; lfWeight, lfItalic,
// lfUnderline and lfStrikeOut are drawn (bold and italic synthesized where
// the face has no such style); lfWidth and lfEscapement are kept but text
// is drawn at the face's own width and level. The requested LOGFONTA is
// returned by GetObjectA. Widths are the sums of the characters' advances,
// so ask GetTextExtentPoint32A and GetTextMetricsA for them.
//
// When no usable face is found (one line on standard error says so), every
// font is the built-in fixed-cell bitmap font: each byte takes one cell
// TW_FONT_CELL_WIDTH x TW_FONT_CELL_HEIGHT (ascent 10), bold smears one
// column, printable ASCII has glyphs and other bytes draw as hollow boxes,
// a double-byte character as one box two cells wide.
#include <gdi/dc.h>

#define TW_FONT_CELL_WIDTH 7
#define TW_FONT_CELL_HEIGHT 13

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
typedef struct tagLOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *LPLOGFONTA;
typedef LOGFONTA LOGFONT;
HFONT CreateFontIndirectA(const LOGFONTA* lf);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike, DWORD charset, DWORD out_precision, DWORD clip_precision,
                  DWORD quality, DWORD pitch_family, LPCSTR face);
#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA

typedef struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
// tmPitchAndFamily bits: the "fixed pitch" bit set means variable pitch.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm);
#define GetTextMetrics GetTextMetricsA
// cx: the sum of the characters' advances; cy: the cell height.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPoint32A

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
// Draws in the text colour; in OPAQUE mode the cells are first filled with
// the background colour.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
#define TextOut TextOutA
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx);
#define ExtTextOut ExtTextOutA

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000
#define DT_HIDEPREFIX 0x00100000
// Lines break at "\n" and "\r\n" (unless DT_SINGLELINE) and, with
// DT_WORDBREAK, at spaces before the right edge. '&' marks the next character
// as the mnemonic (underlined, unless DT_HIDEPREFIX) and "&&" draws one '&',
// unless DT_NOPREFIX. DT_END_ELLIPSIS cuts each line that does not fit and
// ends it with "..." (never splitting a double-byte character). DT_VCENTER
// and DT_BOTTOM apply to single lines. DT_CALCRECT draws nothing and sets
// rect's right and bottom to the text's size. Returns the text height.
// Tabs draw as the face's missing-glyph box (DT_EXPANDTABS is not
// implemented).
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
#define DrawText DrawTextA
