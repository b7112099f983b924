// The bars' way to their owner.
#include "bars/BarHost.h"

CBarHost* GetBarHost() { return dynamic_cast<CBarHost*>(AfxGetMainWnd()); }
