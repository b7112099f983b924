/*
 * Exercises the COM object behind CLSID_InternetZoneManager: the policies and attributes it
 * reports for the Internet zone, how they are kept in the registry, and which calls it refuses.
 * The fixture starts COM and creates the object, and its tests look at the same data from two
 * sides, through the interface and through m_registry. A value is set on one side and read on the
 * other, which pins down key names, value names and precedence. COM has to be started before the
 * object is created, and the object released before COM ends; the last test stands outside the
 * fixture to check creation without COM.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <urlmon.h>
#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/registry.h"

namespace {

using tw::testing::ScopedRegistry;

// The 3 at the end is the number of URLZONE_INTERNET. The same path exists under HKCU for the user
// and under HKLM for the machine.
constexpr char kZone3[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";
constexpr char kZone3Machine[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";

class ZoneManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IInternetZoneManager, reinterpret_cast<void**>(&m_zones)));
  }
  void TearDown() override {
    // The pointer is null when SetUp failed before the object was made. The release must come
    // before CoUninitialize, which ends COM for this thread.
    if (m_zones) m_zones->Release();
    CoUninitialize();
  }

  DWORD Policy(DWORD action, URLZONEREG reg = URLZONEREG_DEFAULT, HRESULT* hr = nullptr) {
    // A start value that is no expected policy: if a call fails without writing, the comparison
    // fails instead of passing on a leftover 0, which is URLPOLICY_ALLOW.
    DWORD policy = 0xDEAD;
    HRESULT r = m_zones->GetZoneActionPolicy(URLZONE_INTERNET, action, reinterpret_cast<BYTE*>(&policy),
                                             sizeof policy, reg);
    if (hr) *hr = r;
    return policy;
  }
  // The policy is taken by value because the interface wants a pointer to writable bytes, which a
  // constant could not give.
  HRESULT SetPolicy(DWORD action, DWORD policy, URLZONEREG reg = URLZONEREG_DEFAULT) {
    return m_zones->SetZoneActionPolicy(URLZONE_INTERNET, action, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                        reg);
  }

  ScopedRegistry m_registry;
  IInternetZoneManager* m_zones = nullptr;
};

TEST_F(ZoneManager, InternetZoneStartsAtTheMediumTemplate) {
  struct Case {
    const char* name;
    DWORD action;
    DWORD policy;
  } cases[] = {
      {"scripts run", URLACTION_SCRIPT_RUN, URLPOLICY_ALLOW},
      {"signed controls ask", URLACTION_DOWNLOAD_SIGNED_ACTIVEX, URLPOLICY_QUERY},
      {"unsigned controls never", URLACTION_DOWNLOAD_UNSIGNED_ACTIVEX, URLPOLICY_DISALLOW},
      {"controls run", URLACTION_ACTIVEX_RUN, URLPOLICY_ALLOW},
      {"cookies", URLACTION_COOKIES, URLPOLICY_ALLOW},
      {"session cookies", URLACTION_COOKIES_SESSION, URLPOLICY_ALLOW},
      {"java", URLACTION_JAVA_PERMISSIONS, URLPOLICY_JAVA_HIGH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.policy, Policy(c.action));
  }
  HRESULT hr = S_OK;
  // An action without a policy has to report failure; the returned value is ignored and only hr
  // counts.
  Policy(0x1FFF, URLZONEREG_DEFAULT, &hr);
  EXPECT_TRUE(FAILED(hr));
}

TEST_F(ZoneManager, PoliciesPersistInTheRegistryByHexActionName) {
  ASSERT_EQ(S_OK, SetPolicy(URLACTION_COOKIES, URLPOLICY_DISALLOW));
  // The value name is the action in hexadecimal without a prefix: URLACTION_COOKIES is 0x1A02. A
  // missing value reads as 99, which matches no policy used here.
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), m_registry.GetDword(kZone3, "1A02").value_or(99));
  m_registry.Reload();
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), Policy(URLACTION_COOKIES));
  // The session cookie action has its own value and must keep the template's policy.
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_ALLOW), Policy(URLACTION_COOKIES_SESSION));
}

TEST_F(ZoneManager, TheUsersPolicyHidesTheMachinesAndOnlyAdministratorsWriteTheMachines) {
  // "1400" is URLACTION_SCRIPT_RUN. With no user value yet, the machine's value wins over the
  // template, which would allow scripts.
  m_registry.SetDword(kZone3Machine, "1400", URLPOLICY_DISALLOW);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), Policy(URLACTION_SCRIPT_RUN));
  m_registry.SetDword(kZone3, "1400", URLPOLICY_QUERY);
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_QUERY), Policy(URLACTION_SCRIPT_RUN));
  // Naming URLZONEREG_HKLM passes over the user's value, so the machine's own is still visible.
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_DISALLOW), Policy(URLACTION_SCRIPT_RUN, URLZONEREG_HKLM));

  EXPECT_EQ(E_ACCESSDENIED, SetPolicy(URLACTION_SCRIPT_RUN, URLPOLICY_ALLOW, URLZONEREG_HKLM));
  m_registry.SetAdmin(true);
  EXPECT_EQ(S_OK, SetPolicy(URLACTION_SCRIPT_RUN, URLPOLICY_ALLOW, URLZONEREG_HKLM));
  EXPECT_EQ(static_cast<DWORD>(URLPOLICY_ALLOW), m_registry.GetDword(kZone3Machine, "1400").value_or(99));
}

TEST_F(ZoneManager, AttributesRoundTripThroughTheRegistry) {
  ZONEATTRIBUTES za;
  // Filled with a pattern so that fields the call leaves untouched do not look like zeros.
  std::memset(&za, 0xAB, sizeof za);
  ASSERT_EQ(S_OK, m_zones->GetZoneAttributes(URLZONE_INTERNET, &za));
  // The size is 4 for cbSize, 2 * (260 + 200 + 260) = 1440 for the three texts, and 4 * 4 = 16 for
  // the last four numbers: 1460.
  EXPECT_EQ(1460u, za.cbSize);
  EXPECT_EQ(std::u16string(u"Internet"), std::u16string(za.szDisplayName));
  EXPECT_EQ(static_cast<DWORD>(URLTEMPLATE_MEDIUM), za.dwTemplateCurrentLevel);

  za.dwTemplateCurrentLevel = URLTEMPLATE_CUSTOM;
  ASSERT_EQ(S_OK, m_zones->SetZoneAttributes(URLZONE_INTERNET, &za));
  // URLTEMPLATE_CUSTOM is 0, so a stored 0 is the expected result and 99 would mean that nothing
  // was written.
  EXPECT_EQ(0u, m_registry.GetDword(kZone3, "CurrentLevel").value_or(99));
  EXPECT_EQ("Internet", m_registry.GetString(kZone3, "DisplayName").value_or(""));

  ZONEATTRIBUTES again{};
  ASSERT_EQ(S_OK, m_zones->GetZoneAttributes(URLZONE_INTERNET, &again));
  // za began as 0xAB bytes and again as zeros, so they can only be equal if the call fills the
  // whole structure, including the space behind each text.
  EXPECT_EQ(0, std::memcmp(&za, &again, sizeof za));

  // A text longer than its field is cut to fit.
  m_registry.SetString(kZone3, "Description", std::string(300, 'd'));
  ASSERT_EQ(S_OK, m_zones->GetZoneAttributes(URLZONE_INTERNET, &again));
  // The field holds 200 characters, so 199 of the 300 remain, followed by the NUL.
  EXPECT_EQ(std::u16string(MAX_ZONE_DESCRIPTION - 1, u'd'), std::u16string(again.szDescription));
}

TEST_F(ZoneManager, OtherZonesAndMethodsAreNotImplemented) {
  // Empties the list of notes first, so that the comparison at the end sees only those of this
  // test.
  tw::testing::TakeFixmes();
  DWORD policy = 0;
  EXPECT_EQ(E_NOTIMPL, m_zones->GetZoneActionPolicy(URLZONE_TRUSTED, URLACTION_SCRIPT_RUN,
                                                    reinterpret_cast<BYTE*>(&policy), 4, URLZONEREG_DEFAULT));
  EXPECT_EQ(E_NOTIMPL, m_zones->CopyTemplatePoliciesToZone(URLTEMPLATE_HIGH, URLZONE_INTERNET, 0));
  // Two bytes cannot hold a DWORD policy. This is a caller's error and leaves no note, so the list
  // below has just two entries.
  EXPECT_EQ(E_INVALIDARG, m_zones->GetZoneActionPolicy(URLZONE_INTERNET, URLACTION_SCRIPT_RUN,
                                                       reinterpret_cast<BYTE*>(&policy), 2, URLZONEREG_DEFAULT));
  EXPECT_EQ((std::vector<std::string>{"IInternetZoneManager zone 2", "IInternetZoneManager::CopyTemplatePoliciesToZone"}),
            tw::testing::TakeFixmes());
}

// Uses TEST and not the fixture, whose SetUp would start COM. The pointer must still be null after
// the failed call.
TEST(ZoneManagerClass, NeedsComStarted) {
  IInternetZoneManager* zones = nullptr;
  EXPECT_EQ(CO_E_NOTINITIALIZED, CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_IInternetZoneManager, reinterpret_cast<void**>(&zones)));
  EXPECT_EQ(nullptr, zones);
}

}  // namespace
