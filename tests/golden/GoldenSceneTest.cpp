// Every screen and level at rest, and each level at one moment of its treatment, against a checked-in
// copy of its scene tree (tests/golden/<screen>.json): what each node is, where it stands, what it shows,
// its order and tag. The runner's bundled scripts reach each moment. A difference is printed node by
// node; `scripts/golden` rewrites the files when a change is meant (QV_GOLDEN_WRITE=1 does it here).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

struct Golden {
  const char* file;               // tests/golden/<file>.json
  const char* script;             // the bundled script that reaches the moment
  const char* dump;               // the dump it writes there
  const char* subtree = nullptr;  // when set, only the first node of this class and what it holds
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.file; }

const Golden kGoldens[] = {
    {.file = "SplashActivity", .script = "replay.qvs", .dump = "replay-01-splash.json"},
    {.file = "Main_Screen", .script = "frontend.qvs", .dump = "frontend-1-title.json"},
    {.file = "LanguageSelection",
     .script = "frontend.qvs",
     .dump = "frontend-2-popup.json",
     .subtree = "LanguageSelection"},
    {.file = "level_select", .script = "frontend.qvs", .dump = "frontend-4-level-select.json"},
    {.file = "Spa_View", .script = "spa.qvs", .dump = "spa-start.json"},
    {.file = "Spa_View-red-mask", .script = "spa.qvs", .dump = "spa-red-half.json"},
    {.file = "MakeUp_View", .script = "makeup.qvs", .dump = "makeup-1-start.json"},
    {.file = "MakeUp_View-made-up", .script = "makeup.qvs", .dump = "makeup-2-complete.json"},
    {.file = "DressUp_View", .script = "dressup.qvs", .dump = "dressup-1-start.json"},
    {.file = "DressUp_View-dressed", .script = "dressup.qvs", .dump = "dressup-2-dressed.json"},
    {.file = "phase_1_hidden_objects", .script = "hidden.qvs", .dump = "hidden-1-start.json"},
    {.file = "phase_1_hidden_objects-hint", .script = "hidden.qvs", .dump = "hidden-2-hint.json"},
    {.file = "SettingPanal", .script = "panel.qvs", .dump = "panel-5-switched-off.json", .subtree = "SettingPanal"},
};

// What a node keeps, in this order: what it is and shows, its place, its look, whether it listens.
// Running action counts and the derived boxes are left out: they say nothing a field here does not.
constexpr const char* kFields[] = {"class", "name",  "image", "text",    "tag",     "z",     "pos",  "anchor",
                                   "size",  "scale", "rot",   "opacity", "visible", "touch", "back", "enabled"};

constexpr int kShownDifferences = 40;

// Thousandths are as close as a layout is placed; a float's last digits are not the layout's.
json rounded(const json& value) {
  if (value.is_number_float()) {
    const double r = std::round(value.get<double>() * 1000) / 1000;
    return r == 0 ? 0.0 : r;
  }
  if (value.is_array()) {
    json out = json::array();
    for (const json& v : value) out.push_back(rounded(v));
    return out;
  }
  return value;
}

// A node's path: the names from the top down, the class in parentheses for a node without a name, and
// "#2", "#3"... for a later sibling of the same name, so that one node more or less moves no other path.
std::string segmentOf(const json& node) {
  std::string segment = node.value("name", "");
  if (segment.empty()) segment.append("(").append(node.value("class", "")).append(")");
  return segment;
}

void flatten(const json& node, const std::string& path, std::vector<ordered_json>& out) {
  ordered_json row;
  row["path"] = path;
  for (const char* field : kFields)
    if (node.contains(field)) row[field] = rounded(node[field]);
  out.push_back(std::move(row));
  std::map<std::string, int> seen;
  for (const json& child : node.value("children", json::array())) {
    const std::string segment = segmentOf(child);
    std::string childPath = path;
    childPath.append("/").append(segment);
    if (const int n = ++seen[segment]; n > 1) childPath.append("#").append(std::to_string(n));
    flatten(child, childPath, out);
  }
}

json firstOfClass(const json& node, const std::string& className) {
  if (node.value("class", "") == className) return node;
  for (const json& child : node.value("children", json::array()))
    if (json found = firstOfClass(child, className); !found.is_null()) return found;
  return nullptr;
}

// One node a line, in drawing order, so that a change reads as a change of lines.
std::string goldenText(const std::vector<ordered_json>& rows) {
  std::string text = "[\n";
  for (size_t i = 0; i < rows.size(); ++i) text += rows[i].dump() + (i + 1 < rows.size() ? ",\n" : "\n");
  return text + "]\n";
}

std::string shown(const json& value) { return value.is_null() ? "(none)" : value.dump(); }

// Node by node: nodes missing or extra by path, then each field that differs, expected against got.
std::vector<std::string> differences(const json& expected, const std::vector<ordered_json>& got) {
  std::map<std::string, const ordered_json*> byPath;
  for (const ordered_json& row : got) byPath[row["path"].get<std::string>()] = &row;
  std::vector<std::string> lines;
  std::set<std::string> expectedPaths;
  for (const json& want : expected) {
    const std::string path = want.value("path", "");
    expectedPaths.insert(path);
    const auto it = byPath.find(path);
    if (it == byPath.end()) {
      lines.push_back(path + ": missing (expected a " + want.value("class", "?") + ")");
      continue;
    }
    const json have = json::parse(it->second->dump());
    for (const char* field : kFields)
      if (want.value(field, json()) != have.value(field, json()))
        lines.push_back(path + ": " + field + ": expected " + shown(want.value(field, json())) + ", got " +
                        shown(have.value(field, json())));
  }
  for (const ordered_json& row : got)
    if (!expectedPaths.count(row["path"].get<std::string>()))
      lines.push_back(row["path"].get<std::string>() + ": not expected (a " + row.value("class", "?") + ")");
  return lines;
}

// Each bundled script runs once for all the moments it reaches.
const qvtest::ScriptRun& runOf(const std::string& script) {
  static std::map<std::string, std::unique_ptr<qvtest::ScriptRun>> runs;
  auto& run = runs[script];
  if (!run) run = std::make_unique<qvtest::ScriptRun>(script, "--seed 8 --analytics off");
  return *run;
}

std::filesystem::path goldenPath(const Golden& g) {
  return (std::filesystem::path(QV_TEST_DATA_DIR) / ".." / "golden" / (std::string(g.file) + ".json"))
      .lexically_normal();
}

class GoldenSceneTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenSceneTest, SceneTreeIsTheCheckedInOne) {
  const Golden& g = GetParam();
  const qvtest::ScriptRun& run = runOf(g.script);
  ASSERT_EQ(run.status(), 0) << run.output();
  json scene = run.dump(g.dump).value("scene", json());
  ASSERT_FALSE(scene.is_null()) << g.script << " wrote no scene in " << g.dump;
  if (g.subtree) scene = firstOfClass(scene, g.subtree);
  ASSERT_FALSE(scene.is_null()) << g.dump << " holds no " << g.subtree;
  std::vector<ordered_json> rows;
  flatten(scene, segmentOf(scene), rows);

  const std::filesystem::path file = goldenPath(g);
  if (std::getenv("QV_GOLDEN_WRITE")) {
    std::ofstream(file, std::ios::binary) << goldenText(rows);
    std::printf("golden: wrote %s (%zu nodes)\n", file.c_str(), rows.size());
    return;
  }
  const json expected = json::parse(qv::files::readText(file.string()).value_or("null"), nullptr, false);
  ASSERT_TRUE(expected.is_array()) << file << " is missing or no JSON array; scripts/golden writes it";
  const std::vector<std::string> lines = differences(expected, rows);
  if (lines.empty()) return;
  std::string report;
  for (size_t i = 0; i < lines.size() && i < size_t(kShownDifferences); ++i) report += "  " + lines[i] + "\n";
  if (lines.size() > size_t(kShownDifferences))
    report += "  ... and " + std::to_string(lines.size() - kShownDifferences) + " more\n";
  ADD_FAILURE() << "tests/golden/" << g.file << ".json differs from " << g.dump << " of " << g.script << ", "
                << lines.size() << " difference(s):\n"
                << report << "If the change is meant, scripts/golden rewrites the files.";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GoldenSceneTest, ::testing::ValuesIn(kGoldens), [](const auto& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace
