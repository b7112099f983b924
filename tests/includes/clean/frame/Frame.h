#pragma once
#include "bars/Bar.h"
#include "browser/Tab.h"
#include "core/Text.h"
