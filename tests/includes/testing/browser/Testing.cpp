// A tab using the test driver.
#include <platform/testing/user.h>
