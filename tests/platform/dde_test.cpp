// The DDE library: instances, string handles and the desktop-wide name
// service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/dde.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// Calls the DDE functions directly and checks them three ways: by return value, by the error kept
// on each instance, and by the service table that the desktop folder holds. A test takes instance
// ids from NewInstance, makes string handles under them and, where it registers names, reads the
// table back through DescribeDdeServices or RegisteredDdeServices. That table is the state shared
// with forked children. TearDown demands that it be empty, so a test has to unregister its names
// or end its instances before it returns. No conversation is opened here, so the callback has
// nothing to answer and returns null.
HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// The id starts at 0 because that asks for a new instance; any other value names an existing one.
// Failure also comes back as 0, so callers test for nonzero before they use the id.
DWORD NewInstance(DWORD commands = APPCLASS_STANDARD) {
  DWORD id = 0;
  return DdeInitializeA(&id, Callback, commands, 0) == DMLERR_NO_ERROR ? id : 0;
}

// The buffer has room for the longest text a handle may have, 255 bytes, and its terminator. It
// starts zeroed, so a query that writes nothing reads as an empty string.
std::string Query(DWORD inst, HSZ hsz) {
  char buf[300] = {};
  DdeQueryStringA(inst, hsz, buf, sizeof buf, CP_WINANSI);
  return buf;
}

// Each test has a desktop of its own, shared with its forked children.
class Dde : public ::testing::Test {
 protected:
  // Runs while the folder members are still alive, so the table can still be read. An empty string
  // means that no live registration is left.
  void TearDown() override { EXPECT_EQ("", DescribeDdeServices()); }
  TempFolder folder;
  // Must stay below folder: its initialiser uses folder, and members are destroyed in reverse
  // order, so the desktop goes before the directory that contains it.
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
};

TEST_F(Dde, InstancesStartAndEnd) {
  DWORD first = NewInstance(), second = NewInstance(CBF_FAIL_ALLSVRXACTIONS);
  ASSERT_NE(0u, first);
  ASSERT_NE(0u, second);
  EXPECT_NE(first, second);
  EXPECT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeGetLastError(first));

  // The id of a live instance changes its filter flags.
  DWORD again = first;
  // Because the id passed in is not 0, no second instance is made. One DdeUninitialize is
  // therefore enough for it, and the next one fails.
  EXPECT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeInitializeA(&again, Callback, CBF_SKIP_ALLNOTIFICATIONS, 0));
  EXPECT_EQ(first, again);

  EXPECT_TRUE(DdeUninitialize(first));
  EXPECT_FALSE(DdeUninitialize(first));
  // An ended id is refused by the other calls too, not just by a second DdeUninitialize.
  EXPECT_EQ(0, DdeCreateStringHandleA(first, "Exemplar", CP_WINANSI));
  EXPECT_TRUE(DdeUninitialize(second));
}

TEST_F(Dde, AServerInstanceStartsAgainAfterTheWindowSystemWasReset) {
  // A program run twice in one process (each run with a fresh window
  // system) serves DDE both times.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Declared inside the loop, so each round's session is destroyed before the next begins. The
    // second round fails if the library still holds on to anything from the first session.
    UserSession session;
    const DWORD inst = NewInstance();
    ASSERT_NE(0u, inst);
    EXPECT_TRUE(DdeUninitialize(inst));
  }
}

TEST_F(Dde, BadInitialisationsAreRefused) {
  // Only the last row uses this instance: it tries to turn a client-only instance into a server.
  const DWORD live = NewInstance(APPCMD_CLIENTONLY);
  struct Case {
    std::string_view name;
    bool null_id;
    DWORD id;
    bool null_callback;
    DWORD commands;
    DWORD reserved;
    UINT expected;
  };
  const Case kCases[] = {
      {"null id pointer", true, 0, false, 0, 0, DMLERR_INVALIDPARAMETER},
      {"null callback", false, 0, true, 0, 0, DMLERR_INVALIDPARAMETER},
      {"reserved word set", false, 0, false, 0, 1, DMLERR_INVALIDPARAMETER},
      {"unknown id", false, 0x7FFF0000, false, 0, 0, DMLERR_INVALIDPARAMETER},
      {"client-only instance made a server", false, live, false, APPCLASS_STANDARD, 0, DMLERR_DLL_USAGE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each row, so that a refused call which wrote to the id would show up
    // against c.id.
    DWORD id = c.id;
    EXPECT_EQ(c.expected, DdeInitializeA(c.null_id ? nullptr : &id, c.null_callback ? nullptr : Callback,
                                         c.commands, c.reserved));
    EXPECT_EQ(c.id, id);  // left alone
  }
  // The last row is the only one that passed a live id, so its error is the one recorded on that
  // instance. The failures without a live instance left nothing here.
  EXPECT_EQ(static_cast<UINT>(DMLERR_DLL_USAGE), DdeGetLastError(live));
  EXPECT_TRUE(DdeUninitialize(live));

  // Monitors are a gap of the layer.
  DWORD id = 0;
  EXPECT_EQ(static_cast<UINT>(DMLERR_DLL_USAGE), DdeInitializeA(&id, Callback, APPCLASS_MONITOR, 0));
  EXPECT_EQ(std::vector<std::string>{"DdeInitialize APPCLASS_MONITOR"}, TakeFixmes());
}

TEST_F(Dde, StringHandlesCompareCaseBlind) {
  const DWORD a = NewInstance(), b = NewInstance();
  HSZ exemplar = DdeCreateStringHandleA(a, "Exemplar", CP_WINANSI);
  // Made by the other instance and in other letters, to show that neither gives the text a second
  // handle.
  HSZ upper = DdeCreateStringHandleA(b, "EXEMPLAR", CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(a, "WWW_OpenURL", 0);
  ASSERT_NE(nullptr, exemplar);
  ASSERT_NE(nullptr, topic);
  // One handle per text in the whole process; it keeps the first spelling.
  EXPECT_EQ(exemplar, upper);
  EXPECT_EQ("Exemplar", Query(b, upper));

  struct Case {
    std::string_view name;
    HSZ left, right;
    int expected;
  };
  const Case kCases[] = {
      {"same text in another case", exemplar, upper, 0},
      {"alphabetical, case-blind", exemplar, topic, -1},
      {"reversed", topic, exemplar, 1},
      {"null sorts first", nullptr, exemplar, -1},
      {"null last", topic, nullptr, 1},
      {"both null", nullptr, nullptr, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Compared with exact values, so the result has to be -1, 0 or 1 and not just carry the right
    // sign.
    EXPECT_EQ(c.expected, DdeCmpStringHandles(c.left, c.right));
  }

  // Each instance gives back its own uses; the handle lives while any is held.
  EXPECT_TRUE(DdeFreeStringHandle(a, exemplar));
  // Instance a created the handle once and has given that use back. The use that b still holds
  // does not count for a, so this free fails although the handle is alive.
  EXPECT_FALSE(DdeFreeStringHandle(a, exemplar));
  EXPECT_EQ(static_cast<UINT>(DMLERR_INVALIDPARAMETER), DdeGetLastError(a));
  EXPECT_EQ("Exemplar", Query(b, upper));
  // Instance b now holds two uses, one from creating and one from keeping, so it takes two frees
  // to end the handle.
  EXPECT_TRUE(DdeKeepStringHandle(b, upper));
  EXPECT_TRUE(DdeFreeStringHandle(b, upper));
  EXPECT_TRUE(DdeFreeStringHandle(b, upper));
  // With a null buffer the call returns the text's length, so 0 shows that the handle is gone.
  // Keeping it afterwards cannot bring it back.
  EXPECT_EQ(0u, DdeQueryStringA(b, upper, nullptr, 0, CP_WINANSI));
  EXPECT_FALSE(DdeKeepStringHandle(b, upper));

  // Ending an instance drops what it holds.
  EXPECT_TRUE(DdeUninitialize(a));
  // Only a had created topic and it never freed it, so the handle ended together with a.
  EXPECT_EQ(0u, DdeQueryStringA(b, topic, nullptr, 0, CP_WINANSI));
  EXPECT_TRUE(DdeUninitialize(b));
}

TEST_F(Dde, QueryStringCutsAndTerminates) {
  const DWORD inst = NewInstance();
  HSZ hsz = DdeCreateStringHandleA(inst, "WWW_GetWindowInfo", CP_WINANSI);
  struct Case {
    std::string_view name;
    DWORD size;
    DWORD expected;
    std::string_view text;  // what the buffer holds after the call
  };
  // The text has 17 characters and the size counts the terminator. Size 18 therefore returns all
  // 17, while size 17 leaves room for 16 and drops the final "o". The result is the number of
  // characters copied, without the terminator.
  const Case kCases[] = {
      {"room to spare", 64, 17, "WWW_GetWindowInfo"},
      {"exactly fits with its terminator", 18, 17, "WWW_GetWindowInfo"},
      {"one short", 17, 16, "WWW_GetWindowInf"},
      {"room for the terminator only", 1, 0, ""},
      {"no room: nothing written", 0, 0, "########"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char buf[64];
    // The filler shows which bytes the call wrote. The last byte is a terminator, so that making a
    // string_view of the buffer stops inside it even when the call writes nothing.
    std::fill(std::begin(buf), std::end(buf), '#');
    buf[63] = '\0';
    EXPECT_EQ(c.expected, DdeQueryStringA(inst, hsz, buf, c.size, CP_WINANSI));
    EXPECT_EQ(c.text, std::string_view(buf).substr(0, c.text.size()));
    // Skipped for size 0, where no terminator is written: the expected text is then eight filler
    // characters, and the byte after them is filler as well.
    if (c.size > 0) EXPECT_EQ('\0', buf[c.text.size()]);
  }
  EXPECT_EQ(17u, DdeQueryStringA(inst, hsz, nullptr, 0, CP_WINANSI));
  EXPECT_TRUE(DdeUninitialize(inst));
}

TEST_F(Dde, StringHandleTextsAreChecked) {
  const DWORD inst = NewInstance();
  // 255 bytes is the longest text accepted; the table below tries 256.
  EXPECT_NE(nullptr, DdeCreateStringHandleA(inst, std::string(255, 'x').c_str(), CP_WINANSI));
  EXPECT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeGetLastError(inst));
  struct Case {
    std::string_view name;
    const char* text;
    int code_page;
    UINT error;
  };
  // Named and declared before the table because the row keeps only a pointer to its characters.
  const std::string overlong(256, 'x');
  const Case kCases[] = {
      {"empty text is the null handle", "", CP_WINANSI, DMLERR_NO_ERROR},
      {"null text", nullptr, CP_WINANSI, DMLERR_INVALIDPARAMETER},
      {"longer than 255 bytes", overlong.c_str(), CP_WINANSI, DMLERR_INVALIDPARAMETER},
      {"unknown code page", "Exemplar", 932, DMLERR_INVALIDPARAMETER},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nullptr, DdeCreateStringHandleA(inst, c.text, c.code_page));
    // The handle is null in every row, so only the error tells the accepted empty text from the
    // refused ones.
    EXPECT_EQ(c.error, DdeGetLastError(inst));
  }
  EXPECT_TRUE(DdeUninitialize(inst));
}

TEST_F(Dde, CallsWithABadInstanceFail) {
  const DWORD live = NewInstance();
  HSZ hsz = DdeCreateStringHandleA(live, "Exemplar", CP_WINANSI);
  // Known contents, so that a failing query which touched the buffer would be noticed.
  char buf[16] = "sentinel";
  // Tries 0, which stands for no instance, and a number that was not handed out. DWORD{0} gives
  // both list elements the same type, which the loop needs to deduce the list.
  for (DWORD bad : {DWORD{0}, live + 1000}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(static_cast<UINT>(DMLERR_INVALIDPARAMETER), DdeGetLastError(bad));
    EXPECT_FALSE(DdeUninitialize(bad));
    EXPECT_EQ(nullptr, DdeCreateStringHandleA(bad, "Exemplar", CP_WINANSI));
    // The handle itself is valid, so the refusal can come only from the instance id.
    EXPECT_FALSE(DdeFreeStringHandle(bad, hsz));
    EXPECT_FALSE(DdeKeepStringHandle(bad, hsz));
    EXPECT_EQ(0u, DdeQueryStringA(bad, hsz, buf, sizeof buf, CP_WINANSI));
    EXPECT_STREQ("sentinel", buf);
    EXPECT_EQ(nullptr, DdeNameService(bad, hsz, nullptr, DNS_REGISTER));
  }
  // Nothing was recorded on the live instance.
  EXPECT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeGetLastError(live));
  EXPECT_EQ("", DescribeDdeServices());
  EXPECT_TRUE(DdeUninitialize(live));
}

TEST_F(Dde, NameServiceRefusesBadCommands) {
  const DWORD server = NewInstance(), client = NewInstance(APPCMD_CLIENTONLY);
  HSZ name = DdeCreateStringHandleA(server, "Exemplar", CP_WINANSI);
  HSZ other = DdeCreateStringHandleA(server, "Other", CP_WINANSI);
  // A value that no create call here returned, standing for a handle the library does not know.
  HSZ unknown = reinterpret_cast<HSZ>(std::uintptr_t{0x7FFFFFF0});
  struct Case {
    std::string_view name;
    bool client_only;
    HSZ service, reserved;
    UINT command;
    UINT error;
  };
  const Case kCases[] = {
      {"client-only instance", true, name, nullptr, DNS_REGISTER, DMLERR_DLL_USAGE},
      {"register and unregister at once", false, name, nullptr, DNS_REGISTER | DNS_UNREGISTER,
       DMLERR_INVALIDPARAMETER},
      {"filter on and off at once", false, nullptr, nullptr, DNS_FILTERON | DNS_FILTEROFF, DMLERR_INVALIDPARAMETER},
      {"no command", false, name, nullptr, 0, DMLERR_INVALIDPARAMETER},
      {"register the null handle", false, nullptr, nullptr, DNS_REGISTER, DMLERR_INVALIDPARAMETER},
      {"unknown handle", false, unknown, nullptr, DNS_REGISTER, DMLERR_INVALIDPARAMETER},
      {"reserved handle given", false, name, other, DNS_REGISTER, DMLERR_INVALIDPARAMETER},
      {"unregister a name not registered", false, other, nullptr, DNS_UNREGISTER, DMLERR_INVALIDPARAMETER},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The error is kept per instance, so it has to be read from the same one that made the refused
    // call.
    const DWORD inst = c.client_only ? client : server;
    EXPECT_EQ(nullptr, DdeNameService(inst, c.service, c.reserved, c.command));
    EXPECT_EQ(c.error, DdeGetLastError(inst));
    EXPECT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeGetLastError(inst));  // read once
  }
  // No refused command took effect in part: the row that asks to register and unregister at once,
  // for example, left no entry.
  EXPECT_EQ("", DescribeDdeServices());
  // The filter commands apply to the instance as a whole, so the null service handle that
  // DNS_REGISTER refuses is right here.
  EXPECT_NE(nullptr, DdeNameService(server, nullptr, nullptr, DNS_FILTERON));
  EXPECT_NE(nullptr, DdeNameService(server, nullptr, nullptr, DNS_FILTEROFF));
  EXPECT_TRUE(DdeUninitialize(client));
  EXPECT_TRUE(DdeUninitialize(server));
}

TEST_F(Dde, RegistrationsAreSeenByOtherProcesses) {
  const DWORD inst = NewInstance();
  HSZ name = DdeCreateStringHandleA(inst, "Exemplar", CP_WINANSI);
  ASSERT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_REGISTER));
  // Registering the same name again succeeds but adds no second entry, which the size check below
  // confirms.
  ASSERT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_REGISTER));  // still one
  const auto services = RegisteredDdeServices();
  ASSERT_EQ(1u, services.size());
  EXPECT_EQ(static_cast<DWORD>(getpid()), services[0].pid);
  EXPECT_EQ(inst, services[0].instance);

  // Parent and child take turns through Tell and Hear, so each reads the table at a known point.
  // The child first reports the parent's name, then adds its own and waits for word that the
  // parent has unregistered. Its nonzero exit codes tell which step failed.
  ChildProcess child([](ChildProcess& me) {
    me.Tell(DescribeDdeServices());
    const DWORD own = NewInstance();
    HSZ hsz = DdeCreateStringHandleA(own, "ChildService", CP_WINANSI);
    if (!DdeNameService(own, hsz, nullptr, DNS_REGISTER)) return 1;
    me.Tell("registered");
    if (me.Hear() != "unregister") return 2;
    me.Tell(DescribeDdeServices());
    DdeUninitialize(own);
    me.Tell(DescribeDdeServices());
    return 0;
  });
  ASSERT_TRUE(child.started());
  EXPECT_EQ("Exemplar", child.Hear());
  EXPECT_EQ("registered", child.Hear());
  // Read while the child waits for its message, so both registrations are in the table.
  EXPECT_EQ("Exemplar ChildService", DescribeDdeServices());

  // Unregistering takes this process's name away, in the child too.
  EXPECT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_UNREGISTER));
  child.Tell("unregister");
  EXPECT_EQ("ChildService", child.Hear());
  EXPECT_EQ("", child.Hear());  // ending its instance ended its registration
  EXPECT_EQ(0, child.Wait());
  EXPECT_TRUE(DdeUninitialize(inst));
}

TEST_F(Dde, UnregisteringAllAndEndingTheInstance) {
  const DWORD inst = NewInstance(), other = NewInstance();
  for (const char* text : {"Exemplar", "Second"})
    ASSERT_NE(nullptr, DdeNameService(inst, DdeCreateStringHandleA(inst, text, CP_WINANSI), nullptr, DNS_REGISTER));
  ASSERT_NE(nullptr, DdeNameService(other, DdeCreateStringHandleA(other, "Third", CP_WINANSI), nullptr, DNS_REGISTER));
  EXPECT_EQ("Exemplar Second Third", DescribeDdeServices());
  // A null service handle with DNS_UNREGISTER removes every name of this instance and no other's,
  // so "Third" stays.
  EXPECT_NE(nullptr, DdeNameService(inst, nullptr, nullptr, DNS_UNREGISTER));
  EXPECT_EQ("Third", DescribeDdeServices());
  EXPECT_TRUE(DdeUninitialize(other));
  EXPECT_EQ("", DescribeDdeServices());
  EXPECT_TRUE(DdeUninitialize(inst));
}

TEST_F(Dde, AnEndedProcessLosesItsRegistrations) {
  ChildProcess child([](ChildProcess& me) {
    const DWORD own = NewInstance();
    if (!DdeNameService(own, DdeCreateStringHandleA(own, "Exemplar", CP_WINANSI), nullptr, DNS_REGISTER)) return 1;
    me.Tell("registered");
    // Keeps the child alive and registered, so that being killed is what ends its registration and
    // not a return from this function.
    me.Hear(10000);  // until killed
    return 0;
  });
  ASSERT_EQ("registered", child.Hear());
  EXPECT_EQ("Exemplar", DescribeDdeServices());
  // Ended without a word, not yet reaped: gone all the same.
  child.KillKeepingZombie();
  // A zombie still has its process id, so a check that merely asks whether the id exists would
  // count this registration as live.
  EXPECT_EQ("", DescribeDdeServices());
  child.Reap();

  // A new registration of the same name is this process's alone.
  const DWORD inst = NewInstance();
  HSZ name = DdeCreateStringHandleA(inst, "Exemplar", CP_WINANSI);
  ASSERT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_REGISTER));
  const auto services = RegisteredDdeServices();
  // One entry, with this process's id: the dead child's entry of the same name neither blocks the
  // new one nor appears beside it.
  ASSERT_EQ(1u, services.size());
  EXPECT_EQ(static_cast<DWORD>(getpid()), services[0].pid);
  EXPECT_TRUE(DdeUninitialize(inst));
}

TEST_F(Dde, EachChangeLeavesOneWholeTableAndNothingBesideIt) {
  // The table is replaced whole at each change: a reader that opened it
  // before a change reads the complete old table, and no temporary copy
  // stays in the desktop folder.
  namespace fs = std::filesystem;
  // Collects the names that begin with "dde."; rfind from position 0 can match only at the start.
  // A temporary copy named that way would make the set differ from kTableAndLock.
  auto desktop_files = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.linux_of("desktop")))
      if (e.path().filename().string().rfind("dde.", 0) == 0) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> kTableAndLock{"dde.services", "dde.services.lock"};
  const DWORD inst = NewInstance();
  HSZ first = DdeCreateStringHandleA(inst, "Tarnwick", CP_WINANSI);
  HSZ second = DdeCreateStringHandleA(inst, "Quillmar", CP_WINANSI);
  ASSERT_NE(nullptr, DdeNameService(inst, first, nullptr, DNS_REGISTER));
  EXPECT_EQ(kTableAndLock, desktop_files()) << "the first table";
  const std::string one = folder.read("desktop/dde.services");
  // Opened before the second registration but read after it. Had the table been rewritten in
  // place, this stream could deliver new or mixed bytes.
  std::ifstream before(folder.linux_of("desktop/dde.services"), std::ios::binary);
  ASSERT_TRUE(before.is_open());
  ASSERT_NE(nullptr, DdeNameService(inst, second, nullptr, DNS_REGISTER));
  EXPECT_EQ(kTableAndLock, desktop_files()) << "a changed table";
  EXPECT_EQ(one, std::string(std::istreambuf_iterator<char>(before), {})) << "the old table, whole";
  // Opening the path again gives the new table, while the older stream above still gave the old
  // one.
  EXPECT_NE(one, folder.read("desktop/dde.services"));
  // The names come in the order they were registered, not alphabetically.
  EXPECT_EQ("Tarnwick Quillmar", DescribeDdeServices());
  EXPECT_TRUE(DdeNameService(inst, first, nullptr, DNS_UNREGISTER));
  EXPECT_EQ(kTableAndLock, desktop_files());
  EXPECT_EQ("Quillmar", DescribeDdeServices());
  EXPECT_TRUE(DdeUninitialize(inst));
  // Both files stay after the last registration is gone, so an empty table is still a file.
  EXPECT_EQ(kTableAndLock, desktop_files());
}

TEST_F(Dde, ADamagedTableStartsAfresh) {
  const DWORD inst = NewInstance();
  HSZ name = DdeCreateStringHandleA(inst, "Exemplar", CP_WINANSI);
  ASSERT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_REGISTER));
  // Taken while the name is registered, so these bytes describe a live entry of this process. A
  // reader that tolerated the damage below could list "Exemplar" instead of nothing.
  const std::string good = folder.read("desktop/dde.services");
  ASSERT_FALSE(good.empty());
  EXPECT_TRUE(DdeNameService(inst, name, nullptr, DNS_UNREGISTER));
  struct Case {
    std::string_view name;
    std::string bytes;
  };
  // The last row replaces bytes 4 to 7 and leaves the length unchanged. The explicit length 4 is
  // needed because the string would otherwise end at its first zero byte.
  const Case kCases[] = {
      {"not a table", "garbage bytes"},
      {"cut short", good.substr(0, good.size() - 3)},
      {"a byte too many", good + "x"},
      {"count beyond the bytes", good.substr(0, 4) + std::string("\xFF\xFF\x00\x00", 4) + good.substr(8)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder.write("desktop/dde.services", c.bytes);
    EXPECT_EQ("", DescribeDdeServices());
    // Registering over damaged bytes has to write a sound table again, not fail or add to what is
    // there.
    ASSERT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_REGISTER));
    EXPECT_EQ("Exemplar", DescribeDdeServices());
    // Leaves no live name behind, so the next row starts from its own bytes alone.
    EXPECT_NE(nullptr, DdeNameService(inst, name, nullptr, DNS_UNREGISTER));
  }
  EXPECT_TRUE(DdeUninitialize(inst));
}

}  // namespace
}  // namespace tw::testing
