#include "app/App.h"

#include <vector>

#include <afxwin.h>

#include "bars/Bar.h"
#include "browser/Tab.h"
#include "core/Text.h"
#include "frame/Frame.h"
#include "res/resource.h"
