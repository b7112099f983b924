// The application using the test driver.
#include "platform/testing/base.h"
