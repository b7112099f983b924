// A bar reaching the layer's workings through the repository root.
#include "platform/user/src/window.h"
