// File times shown in the local zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include <windows.h>

namespace {

// Saves TZ on entry and puts it back on exit, so one test's zone does not leak into the next;
// m_had keeps an unset variable apart from an empty one.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (m_had)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string m_old;
  bool m_had = false;
};

TEST(FileTimeToLocalFileTimeTest, ShiftsByTheZonesOffsetAtThatMoment) {
  // POSIX counts offsets westward, so "JST-9" is nine hours ahead of UTC: 20:00 on 1 June becomes
  // 05:00 on 2 June.
  ScopedZone zone("JST-9");
  SYSTEMTIME utc{};
  utc.wYear = 2007;
  utc.wMonth = 6;
  utc.wDay = 1;
  utc.wHour = 20;
  FILETIME ft{}, local{};
  ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
  ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
  SYSTEMTIME st{};
  ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
  EXPECT_EQ(2007, st.wYear);
  EXPECT_EQ(6, st.wMonth);
  EXPECT_EQ(2, st.wDay);
  EXPECT_EQ(5, st.wHour);
  EXPECT_FALSE(FileTimeToLocalFileTime(&ft, nullptr));
}

}  // namespace
