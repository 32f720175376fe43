// The settings file and the analytics settings read from it.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/Settings.h"
#include "support/GameFixture.h"

namespace {

using qvtest::GameTest;

TEST(ParseSettings, KeysValuesCommentsAndMalformedLines) {
  // Emptied first, so that the peek() below sees just what this parse logs.
  qv::logcapture::clear();
  const auto settings = parseSettings(
      "# analytics\n"
      "  analytics_url =  http://127.0.0.1:8080  \n"
      "analytics_tracking_id=UA-1234-5 # ours\r\n"
      "\n"
      "no equals sign\n"
      "= no key\n"
      "empty =\n",
      "settings.txt");
  // The "# ours" after the id is dropped along with the carriage return, which leaves UA-1234-5. A
  // key with nothing after its "=" still gets an entry.
  EXPECT_EQ(settings,
            (std::map<std::string, std::string>{
                {"analytics_url", "http://127.0.0.1:8080"}, {"analytics_tracking_id", "UA-1234-5"}, {"empty", ""}}));
  EXPECT_EQ(qv::logcapture::peek(),
            (std::vector<std::string>{"SETTINGS: settings.txt:5: expected \"key = value\"; line ignored",
                                      "SETTINGS: settings.txt:6: expected \"key = value\"; line ignored"}));
}

TEST_F(GameTest, AnalyticsDefaultsSendNothing) {
  setAnalyticsUrl("");
  const AnalyticsSettings s = analyticsSettings();
  EXPECT_EQ(s.collectionUrl, "");
  EXPECT_EQ(s.trackingId, "UA-00000000-1");
  EXPECT_TRUE(analyticsOff());
}

TEST_F(GameTest, SettingsFileAndOverride) {
  setAnalyticsUrl("");
  // Written before the first analyticsSettings() call, because a later change to the file is not
  // picked up.
  dataDir().write(kSettingsFileName, "analytics_url = http://127.0.0.1:5000\nanalytics_tracking_id = UA-42-7\n");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:5000");
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
  // The override replaces the address alone; the tracking id still comes from the file.
  setAnalyticsUrl("http://127.0.0.1:6000");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:6000");
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
  setAnalyticsUrl("");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:5000");
}

TEST_F(GameTest, SettingsAreReadOnceAndOnlyFromASmallRegularFile) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* logged;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a file past 64 KB",
       [](const std::string& p) {
         // The id line is valid and the padding is a comment, so getting the default id shows that
         // the whole file is refused, not cut at the limit: 70 * 1024 is 71680 bytes, past 65536.
         qvtest::TempDir::writeFile(p, "analytics_tracking_id = UA-42-7\n" + std::string(70 * 1024, '#'));
       },
       "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    // A new writable path makes the next analyticsSettings() call read again, so each case starts
    // fresh.
    qv::files::setWritablePath(dir.path());
    c.make(dir / kSettingsFileName);
    qv::logcapture::clear();
    EXPECT_EQ(analyticsSettings().trackingId, kDefaultAnalyticsTrackingId);
    // The repeated call shows that a refusal is remembered too: a second read would log a second
    // line and break the count of 1 below.
    EXPECT_EQ(analyticsSettings().trackingId, kDefaultAnalyticsTrackingId);
    const auto& lines = qv::logcapture::peek();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }),
              1)
        << "logged once, at the first read";
  }

  dataDir().write(kSettingsFileName, "analytics_tracking_id = UA-42-7\n");
  qv::files::setWritablePath(dataDir().path());
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
  // The path is not set again here, so the values from the earlier read stay in force.
  dataDir().write(kSettingsFileName, "analytics_tracking_id = UA-99-9\n");
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
}

}  // namespace
