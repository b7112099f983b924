#pragma once
// The cryptography header: of it the layer has data protection (dpapi.h).
#include <dpapi.h>
