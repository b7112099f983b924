// DDE conversations between processes: connects, requests, pokes and
// executes, data handles, timeouts, and the server's callback on its UI
// thread inside any loop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/dde.h"
#include "platform/testing/tool.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace tw::testing {
namespace {

ChildProcess* g_me = nullptr;  // in the serving child: the line to the test
DWORD g_inst = 0;
DWORD g_ui_thread = 0;
bool g_in_modal = false;

std::string Text(DWORD inst, HSZ hsz) {
  char buf[300] = {};
  DdeQueryStringA(inst, hsz, buf, sizeof buf, CP_WINANSI);
  return buf;
}

std::string DataText(HDDEDATA h) {
  DWORD size = 0;
  LPBYTE p = DdeAccessData(h, &size);
  std::string s = p ? std::string(reinterpret_cast<const char*>(p), size) : "(none)";
  DdeUnaccessData(h);
  return s;
}

// The serving child's callback. Accepts the topic "Topic" only (any
// spelling of the service it registered). Requests: "echo" answers the
// item's text with its format; "one" and "minus-one" answer the raw numbers
// 1 and -1; "null" NULL; "where" tells whether it runs on the UI thread and
// inside the child's modal loop; "wait" holds the callback until the test
// says "go". Pokes are told and acknowledged; executes answer their data:
// "busy" DDE_FBUSY, "no" not processed, others DDE_FACK.
HDDEDATA CALLBACK Serve(UINT type, UINT fmt, HCONV conv, HSZ a, HSZ b, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(Text(g_inst, a) == "Topic"));
    case XTYP_CONNECT_CONFIRM: g_me->Tell("confirm " + Text(g_inst, a)); return nullptr;
    case XTYP_DISCONNECT: g_me->Tell(conv ? "disconnect" : "disconnect without conversation"); return nullptr;
    case XTYP_REQUEST: {
      const std::string item = Text(g_inst, b);
      if (item == "one") return reinterpret_cast<HDDEDATA>(1);
      if (item == "minus-one") return reinterpret_cast<HDDEDATA>(-1);
      if (item == "null") return nullptr;
      std::string reply = item;
      if (item == "where")
        reply = std::string(GetCurrentThreadId() == g_ui_thread ? "ui" : "other") + (g_in_modal ? " modal" : "");
      if (item == "wait") {
        g_me->Tell("waiting");
        reply = g_me->Hear();
      }
      return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(reply.data()), static_cast<DWORD>(reply.size() + 1),
                                 0, b, fmt, 0);
    }
    case XTYP_POKE: {
      g_me->Tell("poke " + Text(g_inst, b) + " " + DataText(data));
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    case XTYP_EXECUTE: {
      const std::string cmd = DataText(data);
      if (cmd == "busy") return reinterpret_cast<HDDEDATA>(DDE_FBUSY);
      if (cmd == "no") return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
      if (cmd == "modal") {
        // A loop of the callback's own, as a dialog's, until a post ends it.
        g_in_modal = true;
        MSG m;
        while (g_in_modal && GetMessageA(&m, nullptr, 0, 0) > 0) {
          if (m.message == WM_USER + 1) g_in_modal = false;
          DispatchMessageA(&m);
        }
      }
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
  }
  return nullptr;
}

// A child serving "Exemplar" until its loop ends.
int ServeExemplar(ChildProcess& me) {
  g_me = &me;
  g_ui_thread = GetCurrentThreadId();
  CrossProcessWaits waits(3000);
  if (DdeInitializeA(&g_inst, Serve, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return 1;
  HSZ name = DdeCreateStringHandleA(g_inst, "Exemplar", CP_WINANSI);
  if (!DdeNameService(g_inst, name, nullptr, DNS_REGISTER)) return 2;
  me.Tell("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    // The test's execute "quit" ends the loop through a post of its own.
    DispatchMessageA(&m);
  }
  DdeUninitialize(g_inst);
  return 0;
}

HDDEDATA CALLBACK NoServer(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class DdeConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(child.started());
    ASSERT_EQ("ready", child.Hear());
    ASSERT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeInitializeA(&inst, NoServer, APPCMD_CLIENTONLY, 0));
  }
  void TearDown() override {
    DdeUninitialize(inst);
    child.Kill();
  }
  HSZ Str(const char* text) { return DdeCreateStringHandleA(inst, text, CP_WINANSI); }
  HCONV Connect(const char* service = "Exemplar", const char* topic = "Topic") {
    HSZ s = Str(service), t = Str(topic);
    HCONV conv = DdeConnect(inst, s, t, nullptr);
    DdeFreeStringHandle(inst, s);
    DdeFreeStringHandle(inst, t);
    return conv;
  }
  // A request's answer as text; "(none)" with the error when there is none.
  std::string Request(HCONV conv, const char* item, UINT timeout = 3000) {
    HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, Str(item), CF_TEXT, XTYP_REQUEST, timeout, nullptr);
    if (!h) return "(none) " + std::to_string(DdeGetLastError(inst) - DMLERR_FIRST);
    std::string s = DataText(h);
    EXPECT_TRUE(DdeFreeDataHandle(h));
    return s.substr(0, s.find('\0'));
  }

  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  CrossProcessWaits waits{3000};
  ChildProcess child{ServeExemplar};
  DWORD inst = 0;
};

TEST_F(DdeConversation, ConnectsOnlyToAServiceAndTopicTheServerAccepts) {
  struct Case {
    const char* service;
    const char* topic;
    bool accepted;
  };
  // String handles keep the spelling a process first made them with, so
  // the lower-case topic comes before this process has made "Topic".
  const Case kCases[] = {
      {"Exemplar", "topic", false},  // the callback compares exactly
      {"Exemplar", "Topic", true},
      {"EXEMPLAR", "Topic", true},  // service names compare case-blind
      {"Exemplar", "Other", false},
      {"Elsewhere", "Topic", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.topic);
    HCONV conv = Connect(c.service, c.topic);
    EXPECT_EQ(c.accepted, conv != nullptr);
    if (conv) {
      EXPECT_EQ("confirm Topic", child.Hear());
      EXPECT_TRUE(DdeDisconnect(conv));
      EXPECT_EQ("disconnect", child.Hear());
      EXPECT_FALSE(DdeDisconnect(conv));
    } else {
      EXPECT_EQ(static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED), DdeGetLastError(inst));
    }
  }
}

TEST_F(DdeConversation, RequestsAnswerDataHandlesAndOnlyDataHandles) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  const UINT not_processed = DMLERR_NOTPROCESSED - DMLERR_FIRST;
  struct Case {
    const char* item;
    std::string expected;
  };
  const Case kCases[] = {
      {"echo", "echo"},
      {"where", "ui"},
      {"one", "(none) " + std::to_string(not_processed)},
      {"minus-one", "(none) " + std::to_string(not_processed)},
      {"null", "(none) " + std::to_string(not_processed)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(c.expected, Request(conv, c.item));
  }
  // The answer keeps the server's format and the whole bytes.
  HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, Str("echo"), 7, XTYP_REQUEST, 3000, nullptr);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(5u, DdeGetData(h, nullptr, 0, 0));
  BYTE buf[8] = {};
  EXPECT_EQ(3u, DdeGetData(h, buf, 3, 1));
  EXPECT_EQ("cho", std::string(reinterpret_cast<char*>(buf), 3));
  EXPECT_TRUE(DdeFreeDataHandle(h));
  EXPECT_FALSE(DdeFreeDataHandle(h));
  EXPECT_TRUE(DdeDisconnect(conv));
}

TEST_F(DdeConversation, PokesAndExecutesAnswerTheServersFlags) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  DWORD flags = 0;
  char poke[] = "value";
  EXPECT_NE(nullptr, DdeClientTransaction(reinterpret_cast<LPBYTE>(poke), 5, conv, Str("item"), CF_TEXT, XTYP_POKE,
                                          3000, &flags));
  EXPECT_EQ(static_cast<DWORD>(DDE_FACK), flags);
  EXPECT_EQ("poke item value", child.Hear());

  // A data handle of the client's goes as its bytes and is used up.
  HDDEDATA h = DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(poke), 3, 0, nullptr, CF_TEXT, 0);
  EXPECT_NE(nullptr, DdeClientTransaction(reinterpret_cast<LPBYTE>(h), static_cast<DWORD>(-1), conv, Str("item"),
                                          CF_TEXT, XTYP_POKE, 3000, nullptr));
  EXPECT_EQ("poke item val", child.Hear());
  EXPECT_FALSE(DdeFreeDataHandle(h));

  struct Case {
    std::string command;
    bool acknowledged;
    DWORD flags;
    UINT error;
  };
  const Case kCases[] = {
      {"go", true, DDE_FACK, DMLERR_NO_ERROR},
      {"busy", false, DDE_FBUSY, DMLERR_BUSY},
      {"no", false, 0, DMLERR_NOTPROCESSED},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    flags = 0xFFFF;
    HDDEDATA r = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(c.command.data())),
                                      static_cast<DWORD>(c.command.size()), conv, nullptr, 0, XTYP_EXECUTE, 3000,
                                      &flags);
    EXPECT_EQ(c.acknowledged, r != nullptr);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.error, DdeGetLastError(inst));
  }
  EXPECT_TRUE(DdeDisconnect(conv));
}

TEST_F(DdeConversation, TheCallbackRunsInsideTheServersModalLoop) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  // A second client holds the server in a loop of its callback's own.
  ChildProcess holder([](ChildProcess& me) {
    DWORD own = 0;
    if (DdeInitializeA(&own, NoServer, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 1;
    HCONV c = DdeConnect(own, DdeCreateStringHandleA(own, "Exemplar", CP_WINANSI),
                         DdeCreateStringHandleA(own, "Topic", CP_WINANSI), nullptr);
    if (!c) return 2;
    char cmd[] = "modal";
    me.Tell("entering");
    DdeClientTransaction(reinterpret_cast<LPBYTE>(cmd), 5, c, nullptr, 0, XTYP_EXECUTE, 8000, nullptr);
    me.Tell("left");
    return 0;
  });
  EXPECT_EQ("entering", holder.Hear());
  EXPECT_EQ("confirm Topic", child.Hear());
  // The server's answer comes from inside that loop, on its UI thread. The
  // first "where" may come before the execute started its loop.
  std::string where;
  for (int i = 0; i < 200 && where != "ui modal"; ++i) where = Request(conv, "where");
  EXPECT_EQ("ui modal", where);
  EXPECT_EQ("", holder.Hear(0));  // still held
  holder.Kill();
  EXPECT_TRUE(DdeDisconnect(conv));
}

TEST_F(DdeConversation, ATransactionGivesUpAtItsTimeout) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  EXPECT_EQ("(none) " + std::to_string(DMLERR_DATAACKTIMEOUT - DMLERR_FIRST), Request(conv, "wait", 200));
  EXPECT_EQ("waiting", child.Hear());
  child.Tell("late");
  // The late answer is dropped; the conversation goes on.
  EXPECT_EQ("echo", Request(conv, "echo"));
  EXPECT_TRUE(DdeDisconnect(conv));
}

TEST_F(DdeConversation, TheServerGoneEndsTransactions) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  child.Kill();
  EXPECT_EQ("(none) " + std::to_string(DMLERR_SERVER_DIED - DMLERR_FIRST), Request(conv, "echo"));
  EXPECT_TRUE(DdeDisconnect(conv));
  EXPECT_EQ(nullptr, Connect());
}

TEST_F(DdeConversation, AClientThatEndedWithoutAWordIsDisconnected) {
  ChildProcess gone([](ChildProcess& me) {
    DWORD own = 0;
    if (DdeInitializeA(&own, NoServer, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 1;
    if (!DdeConnect(own, DdeCreateStringHandleA(own, "Exemplar", CP_WINANSI),
                    DdeCreateStringHandleA(own, "Topic", CP_WINANSI), nullptr))
      return 2;
    me.Tell("connected");
    me.Hear(10000);  // until killed
    return 0;
  });
  ASSERT_EQ("connected", gone.Hear());
  EXPECT_EQ("confirm Topic", child.Hear());
  gone.KillKeepingZombie();
  // The server lets go of that conversation when the next client comes.
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("disconnect", child.Hear());
  EXPECT_EQ("confirm Topic", child.Hear());
  gone.Reap();
  EXPECT_TRUE(DdeDisconnect(conv));
  EXPECT_EQ("disconnect", child.Hear());
}

TEST_F(DdeConversation, BadTransactionsAreRefused) {
  HCONV conv = Connect();
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("confirm Topic", child.Hear());
  struct Case {
    std::string_view name;
    HCONV conv;
    HSZ item;
    UINT type;
    DWORD timeout;
  };
  const Case kCases[] = {
      {"advise start", conv, Str("echo"), XTYP_ADVSTART, 1000},
      {"asynchronous", conv, Str("echo"), XTYP_REQUEST, TIMEOUT_ASYNC},
      {"request without item", conv, nullptr, XTYP_REQUEST, 1000},
      {"unknown item handle", conv, reinterpret_cast<HSZ>(0x7777), XTYP_REQUEST, 1000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nullptr, DdeClientTransaction(nullptr, 0, c.conv, c.item, CF_TEXT, c.type, c.timeout, nullptr));
    EXPECT_EQ(static_cast<UINT>(DMLERR_INVALIDPARAMETER), DdeGetLastError(inst));
  }
  EXPECT_EQ(nullptr, DdeClientTransaction(nullptr, 0, reinterpret_cast<HCONV>(0x1234), Str("echo"), CF_TEXT,
                                          XTYP_REQUEST, 1000, nullptr));
  EXPECT_TRUE(DdeDisconnect(conv));
}

// Runs the command-line client on the test's desktop.
ToolRun Twdde(TempFolder& folder, const std::vector<std::string>& args) {
  return RunTool(TW_TWDDE_PATH, args, folder.linux_of("desktop"), folder.linux_path());
}

TEST_F(DdeConversation, TheCommandLineClientPrintsBytesAndResults) {
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case kCases[] = {
      {"a request's bytes", {"Exemplar", "Topic", "request", "echo"}, 0, "data size=5 6563686f00\n"},
      {"one conversation, several transactions",
       {"Exemplar", "Topic", "poke", "item", "v", "execute", "no", "request", "one"},
       1,
       "ack flags=0x8000\nnone flags=0x0000 error=0x4009\nnone error=0x4009\n"},
      {"a topic the server refuses", {"Exemplar", "topic", "request", "echo"}, 3, "refused error=0x400A\n"},
      {"a transaction without its item", {"Exemplar", "Topic", "poke", "item"}, 2, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolRun run = Twdde(folder, c.args);
    EXPECT_EQ(c.status, run.status);
    EXPECT_EQ(c.out, run.out);
  }
}

}  // namespace

TEST(DdeData, HandlesHoldPlacedBytes) {
  DWORD inst = 0;
  ASSERT_EQ(static_cast<UINT>(DMLERR_NO_ERROR), DdeInitializeA(&inst, NoServer, APPCMD_CLIENTONLY, 0));
  BYTE abc[] = {'a', 'b', 'c'};
  HDDEDATA h = DdeCreateDataHandle(inst, abc, 3, 2, nullptr, CF_TEXT, 0);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(std::string("\0\0abc", 5), DataText(h));
  EXPECT_EQ(h, DdeAddData(h, abc, 2, 4));
  EXPECT_EQ(std::string("\0\0abab", 6), DataText(h));
  EXPECT_EQ(0u, DdeGetData(h, nullptr, 0, 7));
  EXPECT_EQ(nullptr, DdeCreateDataHandle(inst, abc, 3, 0, nullptr, CF_TEXT, 0x80));
  EXPECT_EQ(static_cast<UINT>(DMLERR_INVALIDPARAMETER), DdeGetLastError(inst));
  // Ending the instance takes its handles.
  EXPECT_TRUE(DdeUninitialize(inst));
  EXPECT_EQ(nullptr, DdeAccessData(h, nullptr));
}

}  // namespace tw::testing
