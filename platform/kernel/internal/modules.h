#pragma once
// The table of the layer's loadable modules. An area adds the functions it
// exports under a module's name from its registrations.cpp, before main.
#include <wintypes.h>

#include <libloaderapi.h>

namespace tw::kernel {

void register_module_export(const char* module, const char* name, FARPROC function);
// A hidden export is missing for GetProcAddress (tests of older systems).
void set_export_hidden(const char* module, const char* name, bool hidden);
// How many loads of the module are not freed yet (0 when it is not loaded).
int module_load_count(const char* module);

}  // namespace tw::kernel
