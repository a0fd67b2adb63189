// The store follows the editor: opened, changed whole or by ranges (all of
// one notification's changes or none), saved, closed.
#include <gtest/gtest.h>

#include "lsp/document_store.h"

namespace {

const char kUri[] = "file:///work/boot.txt";

// The leading false marks a change of one range; the whole-text change further down passes true
// and leaves both positions empty.
TextChange range(LspPosition from, LspPosition to, const char* text) {
  return {false, from, to, text};
}

TEST(DocumentStore, FollowsTheEditorsChanges) {
  DocumentStore store;
  EXPECT_FALSE(store.open(kUri, "wordloom", 1, "1, 2\r\n\"\xE8\xA1\xA8\"\r\n"));
  // This pointer is used across all the changes below, so the test also needs the store to edit an
  // open document in place.
  const Document* document = store.find(kUri);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->text.bytes(), "1, 2\r\n\"\x95\x5C\"\r\n");
  EXPECT_EQ(document->version, 1);

  // Behind the double-byte character, then across the line end.
  EXPECT_EQ(store.change(kUri, 2, {range({1, 2}, {1, 2}, "\\")}), ChangeOutcome::kApplied);
  // Character 2 counts the quote and the kanji as one unit each, but the kanji takes two bytes, so
  // the backslash lands three bytes into the line.
  EXPECT_EQ(document->text.bytes(), "1, 2\r\n\"\x95\x5C\\\"\r\n");
  EXPECT_EQ(store.change(kUri, 3, {range({0, 4}, {1, 0}, ", ")}), ChangeOutcome::kApplied);
  // The range from {0, 4} to {1, 0} covers just the CR LF, so the two lines become one.
  EXPECT_EQ(document->text.bytes(), "1, 2, \"\x95\x5C\\\"\r\n");
  EXPECT_EQ(document->version, 3);

  // Several at once, each on the text the one before left.
  EXPECT_EQ(store.change(kUri, 4, {range({0, 0}, {0, 1}, "7"), range({0, 0}, {0, 0}, "@L\n")}),
            ChangeOutcome::kApplied);
  // The 1 becomes 7 first; the insertion at {0, 0} then pushes that line down.
  EXPECT_EQ(document->text.bytes(), "@L\n7, 2, \"\x95\x5C\\\"\r\n");
  EXPECT_EQ(store.change(kUri, 5, {TextChange{true, {}, {}, "whole"}}), ChangeOutcome::kApplied);
  EXPECT_EQ(document->text.bytes(), "whole");
  EXPECT_EQ(document->version, 5);
}

TEST(DocumentStore, TakesAllOfANotificationsChangesOrNone) {
  DocumentStore store;
  store.open(kUri, "wordloom", 1, "abc");
  // The first range is valid by itself; the second ends before it starts, so the x must not remain
  // either.
  EXPECT_EQ(store.change(kUri, 2, {range({0, 0}, {0, 1}, "x"), range({0, 2}, {0, 1}, "y")}),
            ChangeOutcome::kBadRange);
  EXPECT_EQ(store.find(kUri)->text.bytes(), "abc");
  EXPECT_EQ(store.find(kUri)->version, 1);
  EXPECT_EQ(store.change(kUri, 2, {range({0, 3}, {0, 0}, "")}), ChangeOutcome::kBadRange);
  EXPECT_EQ(store.find(kUri)->text.bytes(), "abc");
}

TEST(DocumentStore, OpensSavesAndCloses) {
  DocumentStore store;
  EXPECT_EQ(store.change(kUri, 1, {}), ChangeOutcome::kNotOpen);
  EXPECT_FALSE(store.save(kUri, nullptr));
  EXPECT_FALSE(store.close(kUri));
  store.open(kUri, "wordloom", 4, "a");
  EXPECT_TRUE(store.open(kUri, "wordloom", 6, "b"));  // opened again: the newer one holds
  EXPECT_EQ(store.find(kUri)->text.bytes(), "b");
  // Opening leaves -1 here until a save records the document's current version.
  EXPECT_EQ(store.find(kUri)->savedVersion, -1);
  EXPECT_TRUE(store.save(kUri, nullptr));
  EXPECT_EQ(store.find(kUri)->savedVersion, 6);
  std::string saved = "\xC3\xA9";
  EXPECT_TRUE(store.save(kUri, &saved));
  // The text passed with a save replaces the held one, and é has no form in code page 932.
  EXPECT_EQ(store.find(kUri)->text.bytes(), "?");
  EXPECT_EQ(store.size(), 1u);
  EXPECT_TRUE(store.close(kUri));
  EXPECT_EQ(store.find(kUri), nullptr);
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
