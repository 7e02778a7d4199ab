#include "core/monitor_line.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace core::monitor;

Record RecordOf(Kind kind, Origin origin) {
  Record record{};
  record.message = static_cast<std::uint32_t>(kind);
  record.origin = static_cast<std::uint32_t>(origin);
  record.receiverWindow = 0x10052;
  record.senderWindow = 0x2005c;
  record.receiverPid = 48;
  record.senderPid = 52;
  std::strcpy(record.receiverProgram, "Zumbrel.exe");
  return record;
}

void Name(Record& record, bool first, std::uint32_t atom, const char* text) {
  (first ? record.firstAtom : record.secondAtom) = atom;
  if (text == nullptr) return;
  std::strcpy(first ? record.firstName : record.secondName, text);
  record.recordFlags |= first ? kFirstNameRead : kSecondNameRead;
}

std::string LineOf(const Record& record, const std::string& data = {}, std::uint32_t conversation = 3,
                   std::uint32_t reached = 0, bool hex = false) {
  const auto message = DecodeRecord(record, data, 64);
  EXPECT_TRUE(message);
  if (!message) return {};
  return MessageLine(*message, {1250, "ddecmd.exe", conversation, reached, {}, hex});
}

Record DataRecord(Kind kind, std::uint32_t flags, const std::string& bytes, std::uint32_t wholeSize) {
  Record record = RecordOf(kind, Origin::kPosted);
  Name(record, true, 0xC0A5, "MyPoke");
  record.recordFlags |= kHasData | kHasOptions;
  record.format = 1;
  record.flags = flags;
  record.wholeSize = wholeSize;
  record.storedSize = static_cast<std::uint32_t>(bytes.size());
  record.crc32 = 0x363a3020;
  return record;
}

constexpr const char* kParties = "1.250 posted POKE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3";

TEST(MonitorLine, EachKindShowsItsFields) {
  struct Case {
    Record record;
    std::string data;
    std::uint32_t conversation, reached;
    std::string line;
  };
  Record initiate = RecordOf(Kind::kInitiate, Origin::kSent);
  Name(initiate, true, 0xC001, "My Server");
  Name(initiate, false, 0xC002, "MyTopic");
  Record wildcard = RecordOf(Kind::kInitiate, Origin::kSent);
  Record initiateAck = RecordOf(Kind::kAck, Origin::kSent);
  Name(initiateAck, true, 0xC001, "MyServer");
  Name(initiateAck, false, 0xC002, "MyTopic");
  Record request = RecordOf(Kind::kRequest, Origin::kPosted);
  Name(request, true, 0xC003, "MyRequest");
  request.format = 1;
  Record lateAck = RecordOf(Kind::kAck, Origin::kPosted);
  Name(lateAck, true, 0xC0A5, nullptr);
  lateAck.flags = 0x8000;
  Record executeAck = RecordOf(Kind::kAck, Origin::kPosted);
  executeAck.rawValue = 0x1234560;
  executeAck.flags = 0x0001;
  Record advise = RecordOf(Kind::kAdvise, Origin::kPosted);
  Name(advise, true, 0xC004, "MyAdvise");
  advise.recordFlags |= kHasOptions;
  advise.format = 13;
  advise.flags = 0xC000;
  Record unadvise = RecordOf(Kind::kUnadvise, Origin::kPosted);
  Name(unadvise, true, 0xC004, "MyAdvise");
  Record registered = RecordOf(Kind::kRequest, Origin::kPosted);
  Name(registered, true, 0xC003, "R");
  registered.format = 0xC123;
  Record terminate = RecordOf(Kind::kTerminate, Origin::kPosted);
  const std::string hello("hello\0", 6);
  Record execute = DataRecord(Kind::kExecute, 0, "MAX", 3);
  execute.recordFlags &= ~kHasOptions;
  const Case cases[] = {
      {initiate, "", 0, 4,
       "1.250 sent INITIATE ddecmd.exe:52:0x2005c -> * app=My\\x20Server topic=MyTopic reached=4"},
      {wildcard, "", 0, 1, "1.250 sent INITIATE ddecmd.exe:52:0x2005c -> * app=* topic=* reached=1"},
      {initiateAck, "", 1, 0,
       "1.250 sent ACK ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #1 app=MyServer topic=MyTopic"},
      {request, "", 3, 0,
       "1.250 posted REQUEST ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 item=MyRequest format=CF_TEXT"},
      {lateAck, "", 3, 0,
       "1.250 posted ACK ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 item=deleted-atom:0xc0a5 flags=fAck"},
      {executeAck, "", 3, 0,
       "1.250 posted ACK ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 flags=- code=0x1"},
      {advise, "", 3, 0,
       "1.250 posted ADVISE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 item=MyAdvise "
       "format=CF_UNICODETEXT flags=fDeferUpd|fAckReq"},
      {unadvise, "", 3, 0,
       "1.250 posted UNADVISE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 item=MyAdvise format=any"},
      {registered, "", 3, 0,
       "1.250 posted REQUEST ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 item=R format=49443"},
      {terminate, "", 3, 0, "1.250 posted TERMINATE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3"},
      {DataRecord(Kind::kPoke, 0x2000, hello, 6), hello, 3, 0,
       std::string(kParties) + " item=MyPoke format=CF_TEXT flags=fRelease size=6 crc=363a3020 data=hello\\0"},
      {DataRecord(Kind::kPoke, 0, std::string(64, 'a'), 70000), std::string(64, 'a'), 3, 0,
       std::string(kParties) + " item=MyPoke format=CF_TEXT flags=- size=70000 crc=363a3020 shown=64 data=" +
           std::string(64, 'a')},
      {execute, "MAX", 3, 0,
       "1.250 posted EXECUTE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #3 size=3 crc=363a3020 data=MAX"},
  };
  for (const Case& c : cases) EXPECT_EQ(LineOf(c.record, c.data, c.conversation, c.reached), c.line);
}

TEST(MonitorLine, DataFlagsOfAReplyAndLostOrHexBytes) {
  Record data = DataRecord(Kind::kData, 0x1000 | 0x2000 | 0x8000, "x", 1);
  EXPECT_NE(LineOf(data, "x").find(" flags=fResponse|fRelease|fAckReq size=1 "), std::string::npos);
  Record dropped = DataRecord(Kind::kData, 0, "", 6);
  dropped.recordFlags |= kDataDropped;
  EXPECT_NE(LineOf(dropped, "").find(" size=6 crc=363a3020 data-lost"), std::string::npos);
  const std::string hex = LineOf(DataRecord(Kind::kPoke, 0, "AB", 2), "AB", 3, 0, true);
  EXPECT_NE(hex.find("crc=363a3020\n00000000  41 42"), std::string::npos) << hex;
  EXPECT_NE(hex.back(), '\n');
}

TEST(MonitorDecode, RefusesRecordsThatDoNotHoldTogether) {
  Record record = DataRecord(Kind::kPoke, 0, "abc", 3);
  EXPECT_TRUE(DecodeRecord(record, std::string("abc"), 64));
  Record unknown = record;
  unknown.message = 0x3E9;
  Record origin = record;
  origin.origin = 7;
  Record moreThanWhole = record;
  moreThanWhole.storedSize = 4;
  Record moreThanLimit = record;
  moreThanLimit.wholeSize = moreThanLimit.storedSize = 65;
  for (const Record& bad : {unknown, origin, moreThanWhole, moreThanLimit})
    EXPECT_FALSE(DecodeRecord(bad, std::string(bad.storedSize, 'a'), 64));
  // Bytes that no longer match the record, or names without their zero.
  EXPECT_TRUE(DecodeRecord(record, std::string("ab"), 64)->dataLost);
  EXPECT_TRUE(DecodeRecord(record, std::nullopt, 64)->dataLost);
  std::memset(record.firstName, 'n', kNameBytes);
  std::memset(record.receiverProgram, 'p', kProgramBytes);
  const auto message = DecodeRecord(record, std::string("abc"), 64);
  EXPECT_EQ(message->first.text->size(), kNameBytes);
  EXPECT_EQ(message->receiverProgram.size(), kProgramBytes);
}

}  // namespace
