#pragma once
// The toolbar kit: every public part that exists so far.
#include <bcgregistry.h>
#include <bcgworkspace.h>
#include <bcgcontextmenu.h>
#include <bcgkeyboard.h>
#include <bcgusertools.h>
#include <bcgvisual.h>
#include <bcgmdiframe.h>
#include <bcgmdichild.h>
#include <bcgtoolbarimages.h>
#include <bcgtoolbar.h>
#include <bcgstatusbar.h>
#include <bcgpopupmenu.h>
#include <bcgmenubar.h>
#include <bcgsizingbar.h>
#include <bcgtabwnd.h>
#include <bcgcustomize.h>
