#pragma once
// The platform's own window classes (the standard and common controls).
// Each control of this area adds one row to the table in system_classes.cpp:
// a function that registers its class with register_system_class. Areas above
// this one hand their functions to add_system_class when the process starts.

namespace tw::user {

using RegisterFn = void (*)();

// Adds a registration function, run with the table's rows. Called before
// main (from an area's registrations.cpp), so it takes no lock.
void add_system_class(RegisterFn f);

// Registers every system class once per process; find_class calls it.
void ensure_system_classes();

}  // namespace tw::user
