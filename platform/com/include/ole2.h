#pragma once
// COM and automation in one include.
#include <docobj.h>
#include <objbase.h>
#include <ocidl.h>
#include <oleauto.h>
#include <servprov.h>
#include <oledrag.h>
