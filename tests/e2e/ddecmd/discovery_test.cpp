// ddecmd's discovery and its own interface: Wine's Program Manager service
// (a DDE server nobody here wrote), the wildcard listing, --help, --version
// and bad arguments.

#include <gtest/gtest.h>

#include "dde/string_handle.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/version_info.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

using namespace std::string_literals;

TEST(DdecmdDiscovery, ProgramManagerOfWine) {
  // The shell's DDE server comes up with Wine's desktop.
  const DdecmdResult pair = RunDdecmd(L"--wait 30000 services PROGMAN PROGMAN");
  EXPECT_EQ(pair.exitCode, 0u) << pair.err;
  EXPECT_EQ(pair.out, "PROGMAN|PROGMAN\n");

  // Its group list: group names a line each, closed by a zero byte.
  const DdecmdResult groups = RunDdecmd(L"--wait 30000 PROGMAN PROGMAN request Groups");
  EXPECT_EQ(groups.exitCode, 0u) << groups.err;
  ASSERT_FALSE(groups.out.empty());
  EXPECT_EQ(groups.out.back(), '\0');
  const DdecmdResult stripped = RunDdecmd(L"--wait 30000 PROGMAN PROGMAN request Groups --strip");
  EXPECT_EQ(stripped.out, groups.out.substr(0, groups.out.size() - 1));

  // It refuses wildcard conversations, so the listing leaves it out.
  const DdecmdResult all = RunDdecmd(L"services");
  EXPECT_EQ(all.exitCode, 0u) << all.err;
  EXPECT_EQ(all.out.find("PROGMAN"), std::string::npos) << all.out;
}

// A server of this process that answers wildcard conversations with two
// topics; this thread's waits handle its messages.
class WildcardServer {
 public:
  explicit WildcardServer(const char* service = "DdecmdWild", const char* one = "One", const char* two = "Two") {
    DdeInitializeA(&instance_, &Callback, APPCMD_FILTERINITS, 0);
    current_ = this;
    service_ = dde::StringHandle(instance_, service);
    one_ = dde::StringHandle(instance_, one);
    two_ = dde::StringHandle(instance_, two);
    registered_ = DdeNameService(instance_, service_.get(), nullptr, DNS_REGISTER) != nullptr;
  }
  ~WildcardServer() {
    DdeNameService(instance_, service_.get(), nullptr, DNS_UNREGISTER);
    one_.reset();
    two_.reset();
    service_.reset();
    DdeUninitialize(instance_);
    current_ = nullptr;
  }
  bool registered() const { return registered_; }

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ service, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    WildcardServer* self = current_;
    if (self == nullptr) return nullptr;
    if (type == XTYP_CONNECT) return dde::FlagResult(TRUE);
    if (type != XTYP_WILDCONNECT) return nullptr;
    const bool serviceFits = service == nullptr || DdeCmpStringHandles(service, self->service_.get()) == 0;
    if (!serviceFits) return nullptr;
    HSZPAIR pairs[3] = {};
    int count = 0;
    for (HSZ offered : {self->one_.get(), self->two_.get()}) {
      if (topic == nullptr || DdeCmpStringHandles(topic, offered) == 0) pairs[count++] = {self->service_.get(), offered};
    }
    return DdeCreateDataHandle(self->instance_, reinterpret_cast<LPBYTE>(pairs), sizeof pairs, 0, nullptr, 0, 0);
  }

  static inline WildcardServer* current_ = nullptr;
  DWORD instance_ = 0;
  dde::StringHandle service_, one_, two_;
  bool registered_ = false;
};

TEST(DdecmdDiscovery, WildcardListing) {
  WildcardServer server;
  ASSERT_TRUE(server.registered());
  // Zumbrel refuses wildcard conversations: it is running, and not listed.
  Process zumbrel = Process::Start(BesideTests("Zumbrel.exe"));
  ASSERT_NE(WaitForTopWindow(zumbrel.id(), "ZumbrelForm"), nullptr);
  ASSERT_EQ(RunDdecmd(L"--wait 20000 services MyServer MyTopic").exitCode, 0u);

  struct Case {
    std::wstring arguments;
    std::string listed;
  };
  const Case cases[] = {
      {L"services", "DdecmdWild|One\nDdecmdWild|Two\n"},
      {L"services DdecmdWild", "DdecmdWild|One\nDdecmdWild|Two\n"},
      {L"services DdecmdWild Two", "DdecmdWild|Two\n"},  // both names: that pair, connected
      {L"services NoSuchService", ""},
  };
  for (const Case& c : cases) {
    const DdecmdResult result = RunDdecmd(c.arguments);
    EXPECT_EQ(result.exitCode, 0u) << result.err;
    EXPECT_EQ(result.out, c.listed);
  }
  zumbrel.Close(kPatienceMs);
}

// Names come from other programs: a line break, a bar or an escape sequence
// in one must neither split nor forge a line, nor reach a console.
TEST(DdecmdDiscovery, ForeignNamesShownEscaped) {
  WildcardServer server("Forged\r\nDdecmdWild|One\x1b[2J", "A|B", "C\tD\x07");
  ASSERT_TRUE(server.registered());
  const std::string service = R"(Forged\r\nDdecmdWild\x7cOne\x1b[2J)";
  struct Case {
    std::wstring arguments;
    DWORD status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {L"services", 0, service + R"(|A\x7cB)" "\n" + service + R"(|C\tD\x07)" "\n", ""},
      // Connected: the names as the server's atoms gave them back.
      {L"services \"Forged\r\nDdecmdWild|One\x1b[2J\" \"A|B\"", 0, service + R"(|A\x7cB)" "\n", ""},
      {L"services \"No\nSuch|One\" \"\x1b]0;x\x07\"", 2, "",
       R"(ddecmd: no server answers No\nSuch\x7cOne|\x1b]0;x\x07 (DMLERR_NO_CONV_ESTABLISHED))" "\n"},
      {L"S T \"fetch\x1b[2J\" X", 64, "",
       R"(ddecmd: unknown transaction 'fetch\x1b[2J' (request, poke, execute or advise))" "\n"},
  };
  for (const Case& c : cases) {
    const DdecmdResult result = RunDdecmd(c.arguments);
    EXPECT_EQ(result.exitCode, c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(DdecmdInterface, HelpVersionAndBadArguments) {
  const DdecmdResult help = RunDdecmd(L"--help");
  EXPECT_EQ(help.exitCode, 0u);
  for (const char* part : {"usage: ddecmd SERVICE TOPIC request ITEM", "Exit statuses:", "  64  bad arguments",
                           "  130 interrupted", "--timeout MS", "Examples:"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }

  const VersionInfo resource(BesideTests("ddecmd.exe"));
  ASSERT_TRUE(resource.Loaded());
  const DdecmdResult version = RunDdecmd(L"--version");
  EXPECT_EQ(version.exitCode, 0u);
  EXPECT_EQ(version.out, "ddecmd " + resource.String("FileVersion") + "\n");

  for (const wchar_t* bad : {L"", L"MyServer MyTopic fetch X", L"MyServer MyTopic request X --bogus",
                             L"MyServer MyTopic execute MAX --format text", L"MyServer MyTopic execute \"\" --no-terminator"}) {
    const DdecmdResult result = RunDdecmd(bad);
    EXPECT_EQ(result.exitCode, 64u) << result.err;
    EXPECT_EQ(result.err.rfind("ddecmd: ", 0), 0u) << result.err;
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
  }
}

}  // namespace
}  // namespace e2e
