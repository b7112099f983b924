#pragma once
// The companion programs of "Programs.ini": a text file in the user folder,
// one program a line, "command line<TAB>window class<TAB>window title".
// The main frame starts them when it is created and asks those with a
// window class to close when it closes. The file is only read.
#include <string_view>
#include <vector>

#include <afx.h>

struct CProgramEntry {
  CString strCommandLine;
  CString strWindowClass;
  CString strWindowTitle;
};

// The longest line the list holds; the rest of a longer line is dropped.
constexpr int PROGRAMS_MAX_LINE = 1023;

// Pure codec: empty lines and lines beginning with '#' are skipped; up to
// three tab-separated fields, missing ones empty, text after a third tab
// ignored. A line ends at LF (a CR before it is dropped); a longer line than
// PROGRAMS_MAX_LINE keeps its start and loses the rest, which never becomes
// a line of its own.
std::vector<CProgramEntry> ParseProgramList(std::string_view bytes);
// "Programs.ini" of the user folder; a missing file gives an empty list.
std::vector<CProgramEntry> LoadProgramList();
std::vector<CProgramEntry> LoadProgramList(LPCTSTR lpszPath);

// Starts each entry in order (shown normally); one that fails is skipped.
void StartCompanionPrograms(const std::vector<CProgramEntry>& programs);
// Posts WM_CLOSE to the window of each entry that names a window class
// (found by class, and by title when it has one); others are left running.
void CloseCompanionPrograms(const std::vector<CProgramEntry>& programs);
