// A settings helper reaching up to the main frame.
#include "frame/MainFrame.h"
