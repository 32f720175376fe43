/*
 * Defines the process-wide game state from two row tables, one of plain values and one of
 * pointers. Each table is expanded once to define its variables and once to put them back to the
 * initial values in their rows. The value table is expanded a third time during static
 * initialisation, to register a reader for each of its globals. The two int arrays stand outside
 * the tables, so each of these steps handles them by hand.
 */
#include "app/Globals.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Inspector.h"

// One row per global, in the order of the game-state table: type, name, initial value. Definitions,
// the fresh-process reset and the inspection registry all read this list, so they cannot drift apart.
#define QV_GAME_GLOBALS(X)                 \
  X(qv::Size, My_ScreenSize, qv::Size())   \
  X(bool, isIphone, false)                 \
  X(bool, isIphone5, false)                \
  X(int, LanguageID, 10)                   \
  X(int, music, 1)                         \
  X(int, effects, 1)                       \
  X(int, issplashscreen, 0)                \
  X(bool, isMainScreen, false)             \
  X(bool, isMultiLanguagePopupOpen, false) \
  X(int, which_level, 0)                   \
  X(float, btn_scale_x, 1.0f)              \
  X(float, ScalePixels, 100.0f)            \
  X(bool, IsScaleWithAnimation, false)     \
  X(int, Phs4_hair, 11)                    \
  X(int, Phs4_EyeBall, 10)                 \
  X(int, Phs4_EyeBrow, 9)                  \
  X(int, Phs4_EyeLash, 8)                  \
  X(int, Phs4_Lips, 9)                     \
  X(int, Phs4_EyeShadow, 0)                \
  X(int, Phs4_Blush, 0)                    \
  X(int, Phs4_EarRing, 0)                  \
  X(int, Phs2_Dress, 0)                    \
  X(int, Phs2_Purse, 0)                    \
  X(int, Which_cap, 0)                     \
  X(int, which_googles, 0)                 \
  X(int, which_shoes, 0)

// Kept apart from the values because inspectValue ends in a conversion to double, which does not
// compile for a pointer.
#define QV_POINTER_GLOBALS(X)                \
  X(SettingPanal*, phase_4_setting, nullptr) \
  X(SettingPanal*, phase_1_setting, nullptr) \
  X(ParticleSetup*, phasse_1_parti, nullptr)

#define QV_DEFINE(type, name, initial) type name = initial;
QV_GAME_GLOBALS(QV_DEFINE)
QV_POINTER_GLOBALS(QV_DEFINE)
#undef QV_DEFINE

int preValue[kPreValueCount] = {};
int pre_value[kPreValueCount] = {};

// The pointer globals are only set to null; what they pointed at is not deleted here.
void resetGlobals() {
#define QV_RESET(type, name, initial) name = initial;
  QV_GAME_GLOBALS(QV_RESET)
  QV_POINTER_GLOBALS(QV_RESET)
#undef QV_RESET
  std::fill(std::begin(preValue), std::end(preValue), 0);
  std::fill(std::begin(pre_value), std::end(pre_value), 0);
}

namespace {

template <class T>
qv::inspect::Value inspectValue(const T& value) {
  // The branch is picked by exact type at compile time: an int such as 13 is widened to int64_t,
  // and a float falls through to double.
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qv::Size>)
    return value;
  else if constexpr (std::is_same_v<T, int>)
    return int64_t(value);
  else
    return double(value);
}

qv::inspect::Value inspectArray(const int* array) { return std::vector<int64_t>(array, array + kPreValueCount); }

[[maybe_unused]] const bool kRegistered = [] {
// The reader refers to the global itself and holds no copy, so each call gives the value of that
// moment.
#define QV_REGISTER(type, name, initial) qv::inspect::registerGlobal(#name, [] { return inspectValue(name); });
  QV_GAME_GLOBALS(QV_REGISTER)
  qv::inspect::registerGlobal("preValue", [] { return inspectArray(preValue); });
  qv::inspect::registerGlobal("pre_value", [] { return inspectArray(pre_value); });
  // The pointer globals are registered by the folders that own their classes (inspectNodeGlobal).
#undef QV_REGISTER
  return true;
}();

}  // namespace
