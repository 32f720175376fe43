#pragma once
// Names of the keys the game keeps in the key-value store. Every write is followed by a flush.

#include <string>

// bool: the player chose a language in the popup; the device language is no longer used.
inline constexpr const char* kIsLocalAppLanguage = "IsLocalAppLanguage";
// int: the language id chosen in the popup (read only while kIsLocalAppLanguage is true).
inline constexpr const char* kMyMultiLanguageID = "MyMultiLanguageID";
// float: vertical scale given to every new scene; 1.0 at launch, changed by the Java side.
inline constexpr const char* kScaleRatio = "Scale_Ratio";
// int: next number under which the skeleton-data cache records an atlas file name (1000 at launch).
inline constexpr const char* kSpineResetData = "SpineResetData";
// int: next free slot of the skeleton-data cache (1 at launch).
inline constexpr const char* kSpineIndex = "SpineIndex";
// bool: the cache slots of this run have been prepared.
inline constexpr const char* kIsAppOpenFirsTimeSpine = "IsAppOpenFirsTime_Spine";
// bool: a rewarded video ad is ready (set by the Java side).
inline constexpr const char* kIsAdColonyAdAvailable = "isAdColonyAdAvailable";

// First number of the atlas list kept under "%d" keys, and how many slots the cache holds.
inline constexpr int kSpineResetDataFirst = 1000;
inline constexpr int kSpineCacheSlots = 199;

// bool "SpineDataFlag_<atlas>": this atlas's skeleton data is in the cache.
inline std::string spineDataFlagKey(const std::string& atlas) { return "SpineDataFlag_" + atlas; }
// int "SpineDataIndexNumber_<atlas>": the cache slot of this atlas's skeleton data.
inline std::string spineDataIndexNumberKey(const std::string& atlas) { return "SpineDataIndexNumber_" + atlas; }
// string "<n>" (1000, 1001, ...): the atlas file recorded under number n.
inline std::string spineResetEntryKey(int n) { return std::to_string(n); }
