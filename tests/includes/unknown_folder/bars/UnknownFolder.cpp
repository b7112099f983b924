// A header of a folder that is not the program's.
#include "tests/app/app_fixture.h"
