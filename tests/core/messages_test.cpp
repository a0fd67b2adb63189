// The message table and the driver's own texts are code page 932 bytes in
// the program. Each is decoded back to UTF-8 and compared with its readable
// text, so a wrong byte in an escaped literal cannot go unnoticed.
#include <gtest/gtest.h>

#include <string>

#include "core/messages.h"
#include "platform/codepage.h"
#include "tests/core/readable_messages.h"

namespace {

static_assert(sizeof kReadableMessages / sizeof kReadableMessages[0] == kMessageCount,
              "one readable text per row of the message table");

TEST(Messages, EveryRowDecodesToItsReadableText) {
  for (int32_t code = 0; code < kMessageCount; ++code) {
    std::string decoded;
    ASSERT_TRUE(cp932ToUtf8(messageTable[code], decoded)) << "code " << code;
    EXPECT_EQ(decoded, kReadableMessages[code]) << "code " << code;
    EXPECT_STREQ(messageOf(static_cast<ErrorCode>(code)), messageTable[code]) << "code " << code;
  }
}

TEST(Messages, DriverTextsDecodeToTheirReadableText) {
  struct {
    const char* bytes;
    const char* readable;
  } const texts[] = {
      {kTextConverting, "ｺﾝﾊﾞｰﾄ中..."},
      {kTextCannotRead, "'%s'が読み込めませんでした。"},
      {kTextCannotCreate, "書き込みﾌｧｲﾙ[%s]が作成できませんでした。"},
      {kTextErrorFormat, "%s (%d):%s"},
  };
  for (const auto& t : texts) {
    std::string decoded;
    ASSERT_TRUE(cp932ToUtf8(t.bytes, decoded)) << t.readable;
    EXPECT_EQ(decoded, t.readable);
  }
}

TEST(Messages, CodesOutsideTheTableHaveNoText) {
  for (int32_t code : {-1, kMessageCount, 81, 1000}) {
    EXPECT_STREQ(messageOf(static_cast<ErrorCode>(code)), "") << code;
  }
}

// Codes 9 and 14 share one text; eleven rows are empty.
TEST(Messages, SharedAndEmptyRows) {
  EXPECT_STREQ(messageTable[9], messageTable[14]);
  int empty = 0;
  for (int32_t code = 0; code < kMessageCount; ++code) {
    if (messageTable[code][0] == '\0') ++empty;
  }
  EXPECT_EQ(empty, 11);
}

}  // namespace
