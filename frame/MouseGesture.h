#pragma once
// The gesture records live in core/, where the options pages reach them too.
#include "core/MouseGesture.h"
