// The tarnwick program's entry. The application object lives here only, so
// that test programs linking the program's libraries can make their own.
#include "app/QuillmarApp.h"

CQuillmarApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
