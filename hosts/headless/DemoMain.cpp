// `quavelle demo`: the bundled tour of every screen, headless, with a screenshot at each step and a
// contact sheet of them all.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "engine/base/FileUtils.h"
#include "hosts/headless/Cli.h"
#include "hosts/headless/ContactSheet.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/ScratchDirectory.h"
#include "hosts/headless/SharedFiles.h"

namespace quavelle {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultOut = "quavelle-demo";
constexpr const char* kSheetName = "contact-sheet.png";

// "03-title-popup.png" reads "03 title popup".
std::string captionOf(const std::string& file) {
  std::string caption = fs::path(file).stem().string();
  for (char& c : caption)
    if (c == '-' || c == '_') c = ' ';
  return caption;
}

// Points the script's screenshots into `out`, in order.
std::vector<SheetTile> redirectScreenshots(std::vector<Command>& commands, const fs::path& out) {
  std::vector<SheetTile> tiles;
  for (Command& c : commands) {
    if (c.kind != CommandKind::Screenshot) continue;
    tiles.push_back({(out / fs::path(c.text).filename()).string(), captionOf(c.text), {}});
    c.text = tiles.back().image;
  }
  return tiles;
}

}  // namespace

int demoMain(const Arguments& args) {
  const fs::path out = args.outDir.empty() ? fs::path(kDefaultOut) : fs::path(args.outDir);
  std::error_code error;
  fs::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "quavelle demo: cannot make %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  startLogFile(args, out);
  const std::string demoScript = bundledScript("demo.qvs").string();
  auto text = qv::files::readText(demoScript);
  if (!text) {
    std::fprintf(stderr, "quavelle demo: cannot read the demo script %s\n", demoScript.c_str());
    return 1;
  }
  auto script = parseScript(*text);
  if (auto* bad = std::get_if<ScriptError>(&script)) {
    std::fprintf(stderr, "%s:%d: %s\n", demoScript.c_str(), bad->line, bad->message.c_str());
    return 2;
  }
  auto& commands = std::get<std::vector<Command>>(script);
  std::vector<SheetTile> tiles = redirectScreenshots(commands, out);

  // The demo's store lives only as long as the demo, so every demo starts from a first launch.
  ScratchDirectory data("quavelle-demo");
  if (data.path().empty()) {
    std::fprintf(stderr, "quavelle demo: %s\n", data.problem().c_str());
    return 1;
  }
  RunOptions options;
  options.dataDir = data.path();
  options.seeded = true;  // the same tour every time
  options.seed = 1;
  // A tour sends no analytics hits: each would hold its frame until the network answers or times out.
  options.analyticsUrl = "off";
  options.renderThreads = args.run.renderThreads;
  std::vector<std::vector<uint8_t>> pictures;
  options.screenshotTaken = [&pictures](const qv::Texture& canvas) { pictures.push_back(sheetTileOf(canvas)); };
  int status = runCommands(commands, options, gameHooks());
  // After a failure a screenshot may be missing: the sheet then shows the files as they are.
  if (status == 0 && pictures.size() == tiles.size())
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i].picture = std::move(pictures[i]);
  pictures.clear();
  const std::string sheet = (out / kSheetName).string();
  if (!writeContactSheet(tiles, sheet)) status = 1;

  if (args.quiet) return status;
  for (const SheetTile& tile : tiles) std::printf("  %s\n", tile.image.c_str());
  std::printf("Demo: %zu screenshots and the contact sheet %s\n", tiles.size(), sheet.c_str());
  return status;
}

}  // namespace quavelle
