/*
 * Checks that fillDump adds the store, audio, java and http fields to a JSON object that already
 * holds a time, keeps that time, and reports the launch state the fixture has just set up.
 */
#include "engine/services/ServicesDump.h"
#include "tests/engine/services/ServicesFixture.h"

namespace {

class ServicesDumpTest : public qvtest::ServicesTest {};

TEST_F(ServicesDumpTest, FillsTheFourServiceFieldsOfAFreshLaunch) {
  nlohmann::json dump = {{"time", 0}};
  qv::services::fillDump(dump);
  EXPECT_EQ(dump["time"], 0);
  EXPECT_EQ(dump["store"], nlohmann::json::object());
  EXPECT_EQ(dump["audio"], nlohmann::json::parse(R"({
    "music": {"file": "", "playing": false, "loop": false, "volume": 1.0},
    "effectsVolume": 1.0, "effects": [], "played": []})"));
  EXPECT_EQ(dump["java"], nlohmann::json::array());
  EXPECT_EQ(dump["http"], nlohmann::json::array());
}

}  // namespace
