#pragma once
// The folder of the desktop the process is on: the named objects live in its
// "kernel" folder. The area that keeps the desktop hands its function here
// when the process starts; without one there is no folder and a named object
// cannot be made.
#include <string>

namespace tw::kernel {

using DesktopFolderFn = const std::string& (*)();

// Called before main (from an area's registrations.cpp), so it takes no lock.
void set_desktop_folder(DesktopFolderFn folder);

}  // namespace tw::kernel
