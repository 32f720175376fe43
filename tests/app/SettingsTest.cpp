// The settings file and the analytics settings read from it.
#include "app/Settings.h"
#include "support/GameFixture.h"

namespace {

using qvtest::GameTest;

TEST(ParseSettings, KeysValuesCommentsAndMalformedLines) {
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
  EXPECT_EQ(settings, (std::map<std::string, std::string>{{"analytics_url", "http://127.0.0.1:8080"},
                                                          {"analytics_tracking_id", "UA-1234-5"},
                                                          {"empty", ""}}));
  EXPECT_EQ(qv::logcapture::peek(),
            (std::vector<std::string>{"SETTINGS: settings.txt:5: expected \"key = value\"; line ignored",
                                      "SETTINGS: settings.txt:6: expected \"key = value\"; line ignored"}));
}

TEST_F(GameTest, AnalyticsDefaultsStayOnTheMachine) {
  const AnalyticsSettings s = analyticsSettings();
  EXPECT_EQ(s.collectionUrl, "http://127.0.0.1:9");
  EXPECT_EQ(s.trackingId, "UA-00000000-1");
}

TEST_F(GameTest, SettingsFileAndOverride) {
  dataDir().write(kSettingsFileName, "analytics_url = http://127.0.0.1:5000\nanalytics_tracking_id = UA-42-7\n");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:5000");
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
  setAnalyticsUrl("http://127.0.0.1:6000");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:6000");
  EXPECT_EQ(analyticsSettings().trackingId, "UA-42-7");
  setAnalyticsUrl("");
  EXPECT_EQ(analyticsSettings().collectionUrl, "http://127.0.0.1:5000");
}

}  // namespace
