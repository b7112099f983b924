#pragma once
// The windowing and user-input part of the platform. Each part lives in its
// own header under user/; this header gathers those that exist.
#include <wintypes.h>
#if __has_include(<user/messages.h>)
#include <user/messages.h>
#endif
#if __has_include(<user/window.h>)
#include <user/window.h>
#endif
#if __has_include(<user/queue.h>)
#include <user/queue.h>
#endif
#if __has_include(<user/input.h>)
#include <user/input.h>
#endif
#if __has_include(<user/keystate.h>)
#include <user/keystate.h>
#endif
#if __has_include(<user/clipboard.h>)
#include <user/clipboard.h>
#endif
#if __has_include(<user/msgbox.h>)
#include <user/msgbox.h>
#endif
#if __has_include(<user/menu.h>)
#include <user/menu.h>
#endif
#if __has_include(<user/controls.h>)
#include <user/controls.h>
#endif
#if __has_include(<user/edit.h>)
#include <user/edit.h>
#endif
#if __has_include(<user/dialog.h>)
#include <user/dialog.h>
#endif
#if __has_include(<user/paint.h>)
#include <user/paint.h>
#endif
#if __has_include(<user/listbox.h>)
#include <user/listbox.h>
#endif
#if __has_include(<user/combo.h>)
#include <user/combo.h>
#endif
#if __has_include(<user/sysparams.h>)
#include <user/sysparams.h>
#endif
#if __has_include(<user/mousetrack.h>)
#include <user/mousetrack.h>
#endif
#if __has_include(<user/cursor.h>)
#include <user/cursor.h>
#endif
