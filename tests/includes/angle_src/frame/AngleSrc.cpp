// A frame file reaching the layer's workings in angle brackets.
#include <platform/user/src/window.h>
