// URL query values are escaped without libcurl (the page has none) exactly as libcurl escapes them.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/services/HttpClient.h"

namespace {

std::string curlEscape(const std::string& text) {
  // The size is passed so that zero bytes inside the text are escaped too. For a size of 0 libcurl
  // calls strlen instead, which also gives 0 here because data() is terminated.
  char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

TEST(UrlEscapeTest, KeepsOnlyUnreservedBytesAndWritesTheRestAsUpperCaseHex) {
  struct Case {
    std::string text, escaped;
  };
  // The last text needs its explicit length of 3, or the string would end at the zero byte.
  const Case cases[] = {{"", ""},
                        {"AZaz09-._~", "AZaz09-._~"},
                        {"a b+c", "a%20b%2Bc"},
                        {"/?&=#%", "%2F%3F%26%3D%23%25"},
                        {"\xC3\xA9", "%C3%A9"},
                        {std::string("a\0b", 3), "a%00b"}};
  for (const Case& c : cases) EXPECT_EQ(qv::escapeUrlComponent(c.text), c.escaped) << c.text;
}

TEST(UrlEscapeTest, MatchesLibcurlOnAnyBytes) {
  // The fixed seed makes a failing text come up again on the next run.
  std::mt19937 bytes(5);
  for (int i = 0; i < 2000; ++i) {
    // Lengths run from 0 to 39.
    std::string text(bytes() % 40, '\0');
    for (char& c : text) c = char(bytes() & 0xFF);
    ASSERT_EQ(qv::escapeUrlComponent(text), curlEscape(text));
  }
}

}  // namespace
