#pragma once
// Shared set-up of the engine tests: a manual clock, a clean window system,
// pages served from memory, one browser and the log of its events.
#include <gtest/gtest.h>

#include <engine/browser.h>
#include <exdisp_constants.h>
#include <mshtmdid.h>

#include "platform/testing/base.h"
#include "platform/testing/engine.h"
#include "platform/testing/user.h"

namespace tw::testing {

class EngineTest : public ::testing::Test {
 protected:
  // Navigates and runs the navigation to its end.
  void Load(const std::string& url, DWORD flags = 0) {
    browser.Navigate(url, flags);
    ASSERT_TRUE(CompleteNavigation(browser));
  }

  ManualClock clock;
  UserSession session;
  ServedPages pages;
  tw::engine::Browser browser;
  EngineLog log{browser};
};

}  // namespace tw::testing
