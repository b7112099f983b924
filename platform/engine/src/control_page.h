#pragma once
// The control channel's page request, answered by the engine (contract in
// user/internal/control_requests.h; registered in registrations.cpp).
#include <string>

#include <engine/browser.h>

#include "user/internal/control_requests.h"

namespace tw::engine {

tw::user::control::Outcome control_page(HWND hwnd, const std::string& payload);

// A click on a link of the page shown in a frame: what the control
// channel's click-link does (a navigation with navHyperlink).
void FollowPageLink(Browser& browser, Frame& frame, const std::string& url, const std::string& target);
// A right click on the page: the host is asked for its context menu of the
// kind (0 the page, 5 a link) at the screen point.
void ShowPageContextMenu(Browser& browser, int kind, POINT screen);
// A link the user opens in a new window (a Shift+click, or the command
// that opens the link under the caret).
void OpenLinkInNewWindow(Browser& browser, const std::string& url);

}  // namespace tw::engine
