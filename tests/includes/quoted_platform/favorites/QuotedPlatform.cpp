// A public header of the layer in quotes.
#include "platform/base/include/windows.h"
