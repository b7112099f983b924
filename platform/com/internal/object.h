#pragma once
// The layer's COM object base lives with the public headers, so that the
// program's own objects can use it too.
#include <com/object.h>
