// A tab reaching the bars above it.
#include "bars/BarUtil.h"
