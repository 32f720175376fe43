// The shared game state: initial values, as the inspection registry shows them, and the layout units.
#include <map>
#include <string>
#include <variant>

#include "app/Globals.h"
#include "engine/base/Inspector.h"
#include "panel/SettingPanal.h"
#include "support/GameFixture.h"

namespace {

using Value = qv::inspect::Value;

// Compares the shared game variables with the values a new process gives them, both directly and
// through the inspection registry. inspected() runs each registered getter and keeps the results
// by name, so a test holds a snapshot and must call it again after changing a variable. The
// variables belong to the whole process, so the tests put back what they change, mostly through
// resetGlobals().
std::map<std::string, Value> inspected() {
  std::map<std::string, Value> values;
  for (const auto& [name, getter] : qv::inspect::globals()) values[name] = getter();
  return values;
}

TEST(Globals, EveryGlobalIsInspectableWithItsInitialValue) {
  resetGlobals();
  const std::vector<int64_t> zeros(50, 0);
  // The casts matter: a Value keeps its type along with its number, so int64_t(1) for music and
  // 1.0 for btn_scale_x are different kinds of entry. A null pointer reads as std::monostate.
  const std::map<std::string, Value> expected = {
      {"My_ScreenSize", qv::Size()},
      {"isIphone", false},
      {"isIphone5", false},
      {"LanguageID", int64_t(10)},
      {"music", int64_t(1)},
      {"effects", int64_t(1)},
      {"issplashscreen", int64_t(0)},
      {"isMainScreen", false},
      {"isMultiLanguagePopupOpen", false},
      {"which_level", int64_t(0)},
      {"btn_scale_x", 1.0},
      {"ScalePixels", 100.0},
      {"IsScaleWithAnimation", false},
      {"Phs4_hair", int64_t(11)},
      {"Phs4_EyeBall", int64_t(10)},
      {"Phs4_EyeBrow", int64_t(9)},
      {"Phs4_EyeLash", int64_t(8)},
      {"Phs4_Lips", int64_t(9)},
      {"Phs4_EyeShadow", int64_t(0)},
      {"Phs4_Blush", int64_t(0)},
      {"Phs4_EarRing", int64_t(0)},
      {"Phs2_Dress", int64_t(0)},
      {"Phs2_Purse", int64_t(0)},
      {"Which_cap", int64_t(0)},
      {"which_googles", int64_t(0)},
      {"which_shoes", int64_t(0)},
      {"preValue", zeros},
      {"pre_value", zeros},
      {"phase_4_setting", std::monostate{}},
      {"phase_1_setting", std::monostate{}},
      {"phasse_1_parti", std::monostate{}},
  };
  const std::map<std::string, Value> actual = inspected();
  for (const auto& [name, value] : expected) {
    auto it = actual.find(name);
    // A missing name has to end the test here, because the next line dereferences the iterator.
    ASSERT_NE(it, actual.end()) << name;
    EXPECT_EQ(it->second, value) << name;
  }
}

class PointerGlobalsTest : public qvtest::GameTest {};

TEST_F(PointerGlobalsTest, ReadAsTheirNodesNameNeverAsAnAddress) {
  launch();
  SettingPanal* panel = SettingPanal::create();
  panel->setName("phase_4_setting");
  phase_4_setting = panel;
  EXPECT_EQ(inspected().at("phase_4_setting"), Value(std::string("phase_4_setting")));
  // Clearing the pointer also keeps later tests from finding this panel in the global.
  phase_4_setting = nullptr;
  EXPECT_EQ(inspected().at("phase_4_setting"), Value(std::monostate{}));
}

TEST(Globals, ResetRestoresAFreshProcess) {
  Phs4_hair = 3;
  preValue[4] = 7;
  // Index 49 is the last of the 50 elements, so the reset must reach the end of the array.
  pre_value[49] = 2;
  LanguageID = 54;
  ScalePixels = 90;
  resetGlobals();
  EXPECT_EQ(Phs4_hair, 11);
  EXPECT_EQ(preValue[4], 0);
  EXPECT_EQ(pre_value[49], 0);
  EXPECT_EQ(LanguageID, 10);
  EXPECT_EQ(ScalePixels, 100.0f);
}

struct UnitCase {
  float width, height, posx, posy;
};

TEST(Globals, LayoutUnitsFollowTheScreenSize) {
  // Landscape divides by 1024 across and 768 up, portrait by 768 and 1024: 1536x1024 gives 1.5 and
  // 1.333. The square case divides both sides by 1024, so 768x768 gives 0.75 twice.
  const UnitCase cases[] = {
      {1024, 768, 1, 1},
      {2048, 1536, 2, 2},
      {768, 1024, 1, 1},
      {1536, 1024, 1.5f, 1024.0f / 768},
      {768, 768, 768.0f / 1024, 768.0f / 1024},
  };
  for (const UnitCase& c : cases) {
    My_ScreenSize = qv::Size(c.width, c.height);
    EXPECT_FLOAT_EQ(POSX, c.posx) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(POSY, c.posy) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(POSXY, (c.posx + c.posy) / 2);
  }
  My_ScreenSize = qv::Size(1024, 768);
  // At canvas size POSX is 1, so the result is plain 54 - 132 = -78.
  EXPECT_FLOAT_EQ(POSX * 54 - 132, -78);
  resetGlobals();
}

}  // namespace
