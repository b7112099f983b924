#pragma once
// The platform's own window classes (the standard and common controls).
// Each control area adds one row to the table in system_classes.cpp: a
// function that registers its class with register_system_class.

namespace tw::user {

// Registers every system class once per process; find_class calls it.
void ensure_system_classes();

}  // namespace tw::user
