#pragma once
// Delivery of a message to a window procedure: the one place where the layer
// calls a window's procedure, so the test driver can record what each window
// was sent or dispatched.
#include <functional>

#include <wintypes.h>

#include "user/internal/driver_key.h"

namespace tw::user {

enum class Delivery { Sent, Posted };

// Calls the window's procedure; 0 with ERROR_INVALID_WINDOW_HANDLE when the
// window is gone. Windows of another thread are not reached yet (announced).
LRESULT deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Delivery how = Delivery::Sent);
// Queues a message for the window's thread (hwnd NULL: the calling thread),
// with no check of what the parameters point at.
bool post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Messages whose parameters point at memory the sender owns only for the
// call: they cannot be posted, nor sent to another process (but WM_COPYDATA).
bool sync_only(UINT msg);

using MessageObserver = std::function<void(HWND, UINT, WPARAM, LPARAM, Delivery)>;
void set_message_observer(MessageObserver observer, DriverKey);

}  // namespace tw::user
