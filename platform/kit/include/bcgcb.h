#pragma once
// The toolbar kit: every public part that exists so far.
#include <bcgregistry.h>
