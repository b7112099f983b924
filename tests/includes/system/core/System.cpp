// A core file using a system header of its own.
#include <unistd.h>
