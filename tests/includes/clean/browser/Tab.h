#pragma once
#include <windows.h>

#include "TabLocal.h"
#include "core/Text.h"
