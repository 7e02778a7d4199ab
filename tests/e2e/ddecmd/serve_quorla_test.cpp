// Quorla, its real buttons pressed, against ddecmd serve standing in for a
// server: a request, a poke, an execute and an advise loop fed by the script.

#include <gtest/gtest.h>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/ddecmd/serve_process.h"
#include "tests/e2e/support/dde_client.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

TEST_F(QuorlaTest, ServeAnswersQuorlasButtons) {
  ServeProcess serve(L"QuorlaServe QuorlaTopic \"MyRequest=Served text\" MyPoke MyAdvise");
  {
    DdeClient probe;  // serving once a connection is answered
    ASSERT_TRUE(probe.ConnectWithin("QuorlaServe", "QuorlaTopic", kPatienceMs));
  }
  ASSERT_TRUE(quorla_.SetText(kText1Id, "QuorlaServe"));
  ASSERT_TRUE(quorla_.SetText(kText2Id, "QuorlaTopic"));
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Served text"; })) << quorla_.Text(kText3Id);

  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "From Quorla"));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  EXPECT_TRUE(serve.WaitForOutput("poke MyPoke From Quorla\n"));

  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "MAX"));
  ASSERT_TRUE(quorla_.Press(kCommand2Id));
  EXPECT_TRUE(serve.WaitForOutput("execute MAX\n"));

  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  ASSERT_TRUE(quorla_.Press(kCommand6Id));  // StartAdvice
  ASSERT_TRUE(serve.WaitForOutput("advise-start MyAdvise text\n"));
  // Quorla drops the three zero bytes that end Zumbrel's updates: serve
  // adds one, the script the other two.
  ASSERT_TRUE(serve.Write("MyAdvise Advised text\\0\\0\n"));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Advised text"; })) << quorla_.Text(kText3Id);
  ASSERT_TRUE(quorla_.Press(kCommand7Id));  // StopAdvice
  EXPECT_TRUE(serve.WaitForOutput("advise-stop MyAdvise\n"));
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
  EXPECT_EQ(serve.Errors(), "");
}

}  // namespace
}  // namespace e2e
