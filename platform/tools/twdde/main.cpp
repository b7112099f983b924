// twdde: a DDE client. Connects to SERVICE on TOPIC, runs the transactions
// in order on that one conversation, then disconnects.
//
//   twdde [-t MS] SERVICE TOPIC TRANSACTION...
//     request ITEM          the server's data for the item (format CF_TEXT)
//     poke ITEM DATA        DATA's bytes to the item
//     execute DATA          DATA's bytes as a command
//
// Each transaction prints one line:
//   request: "data size=N HEX" (the bytes in hexadecimal, lower
//            case, nothing after size=0's space) or "none error=0xE"
//   poke, execute: "ack flags=0xF" or "none flags=0xF error=0xE"
// A refused connection prints "refused error=0xE". -t bounds each
// transaction (default 5000 ms). Exit code: 0 when every transaction was
// answered, 1 when one was not, 3 when the connection was refused, 2 for
// bad arguments. The desktop is the one the layer's settings name
// (TWPLATFORM_DESKTOP).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

namespace {

HDDEDATA CALLBACK NoServer(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

int usage() {
  std::fputs("usage: twdde [-t MS] SERVICE TOPIC {request ITEM | poke ITEM DATA | execute DATA}...\n", stderr);
  return 2;
}

std::string hex(const BYTE* p, DWORD n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(std::size_t{n} * 2);
  for (DWORD i = 0; i < n; ++i) {
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 15];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  DWORD timeout = 5000;
  if (args.size() >= 2 && args[0] == "-t") {
    char* end = nullptr;
    const unsigned long ms = std::strtoul(args[1].c_str(), &end, 10);
    if (*end || args[1].empty() || ms == 0 || ms > 600000) return usage();
    timeout = static_cast<DWORD>(ms);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 3) return usage();
  // Check the whole list before connecting.
  for (std::size_t i = 2; i < args.size();) {
    const std::string& t = args[i];
    const std::size_t n = t == "request" || t == "execute" ? 1 : t == "poke" ? 2 : 0;
    if (!n || i + n >= args.size()) return usage();
    i += n + 1;
  }
  DWORD inst = 0;
  if (DdeInitializeA(&inst, NoServer, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    std::fputs("twdde: the DDE library did not start\n", stderr);
    return 1;
  }
  HSZ service = DdeCreateStringHandleA(inst, args[0].c_str(), CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(inst, args[1].c_str(), CP_WINANSI);
  HCONV conv = topic ? DdeConnect(inst, service, topic, nullptr) : nullptr;
  if (!conv) {
    std::printf("refused error=0x%04X\n", DdeGetLastError(inst));
    DdeUninitialize(inst);
    return 3;
  }
  int code = 0;
  for (std::size_t i = 2; i < args.size();) {
    const std::string& t = args[i];
    if (t == "request") {
      HSZ item = DdeCreateStringHandleA(inst, args[i + 1].c_str(), CP_WINANSI);
      HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, timeout, nullptr);
      if (h) {
        DWORD size = 0;
        const BYTE* p = DdeAccessData(h, &size);
        std::printf("data size=%u %s\n", static_cast<unsigned>(size), hex(p, size).c_str());
        DdeUnaccessData(h);
        DdeFreeDataHandle(h);
      } else {
        std::printf("none error=0x%04X\n", DdeGetLastError(inst));
        code = 1;
      }
      if (item) DdeFreeStringHandle(inst, item);
      i += 2;
      continue;
    }
    const bool poke = t == "poke";
    const std::string& data = args[i + (poke ? 2 : 1)];
    HSZ item = poke ? DdeCreateStringHandleA(inst, args[i + 1].c_str(), CP_WINANSI) : nullptr;
    DWORD flags = 0;
    HDDEDATA r = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(data.data())),
                                      static_cast<DWORD>(data.size()), conv, item, CF_TEXT,
                                      poke ? XTYP_POKE : XTYP_EXECUTE, timeout, &flags);
    if (r) {
      std::printf("ack flags=0x%04X\n", static_cast<unsigned>(flags));
    } else {
      std::printf("none flags=0x%04X error=0x%04X\n", static_cast<unsigned>(flags), DdeGetLastError(inst));
      code = 1;
    }
    if (item) DdeFreeStringHandle(inst, item);
    i += poke ? 3 : 2;
  }
  std::fflush(stdout);
  DdeDisconnect(conv);
  DdeUninitialize(inst);
  return code;
}
