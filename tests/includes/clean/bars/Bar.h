#pragma once
#include "browser/Tab.h"
#include "core/Text.h"
