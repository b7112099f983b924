// SystemParametersInfo: the non-client metrics, and what it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

namespace {

TEST(SystemParameters, NonClientMetricsGiveTheSizesAndTheBuiltInFonts) {
  NONCLIENTMETRICS metrics;
  // The 0xAB fill makes an unwritten field stand out: a height left at 0xABABABAB could not equal
  // -11 below.
  std::memset(&metrics, 0xAB, sizeof metrics);
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), metrics.iScrollHeight);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENUSIZE), metrics.iMenuHeight);
  for (const LOGFONTA* lf :
       {&metrics.lfCaptionFont, &metrics.lfMenuFont, &metrics.lfStatusFont, &metrics.lfMessageFont}) {
    EXPECT_STREQ("MS Shell Dlg", lf->lfFaceName);
    EXPECT_EQ(-11, lf->lfHeight);
  }
  EXPECT_EQ(FW_BOLD, metrics.lfCaptionFont.lfWeight);
  EXPECT_EQ(FW_NORMAL, metrics.lfMenuFont.lfWeight);
}

TEST(SystemParameters, AWrongSizeWritesNothing) {
  NONCLIENTMETRICS metrics;
  std::memset(&metrics, 0xAB, sizeof metrics);
  metrics.cbSize = sizeof metrics - 4;
  // Clearing the last error first means the code checked below was set by this call and not by an
  // earlier one.
  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // One byte sampled from the middle of the record still holds the fill, so the refused call did
  // not write there.
  EXPECT_EQ(static_cast<BYTE>(0xAB), reinterpret_cast<const BYTE*>(&metrics.lfMenuFont)[0]);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
}

}  // namespace
