/*
 * Loads an XML property list into a tree that frees itself, and offers helpers that copy keys and
 * strings out as std::string, so results outlive the tree. Nodes passed to the helpers stay owned
 * by it.
 */
#pragma once
// A property-list file read with libplist, for checking the pack's plists independently of the engine.

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace packtest {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

inline Plist readPlist(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  plist_t root = nullptr;
  // A missing or empty file skips the parser and yields a null Plist, so callers must test the
  // result before using it.
  if (!xml.empty()) plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  return Plist(root);
}

inline std::vector<std::string> dictKeys(plist_t dict) {
  std::vector<std::string> keys;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, it, &key, &value);
    // A null key marks the end. Each key is a copy to free here, while value still belongs to the
    // dictionary.
    if (!key) break;
    keys.emplace_back(key);
    std::free(key);
  }
  std::free(it);
  return keys;
}

inline std::string stringValue(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string out = value ? value : "";
  std::free(value);
  return out;
}

}  // namespace packtest
