/*
 * Turns the command line into one Arguments value and hands it to the entry of the chosen
 * subcommand. A static table gives each subcommand its options, help footer and entry; runCli
 * walks that table to register everything with CLI11, and parsing then writes straight into the
 * shared Arguments. After a good parse the log level is set first, then the asset pack is chosen,
 * and the subcommand's entry runs last, its result becoming the exit status. Usage errors end with
 * status 2, a refused asset pack with 1.
 */
#include "hosts/headless/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Screenshot.h"
#include "hosts/headless/SharedFiles.h"

namespace quavelle {
namespace {

// The options a subcommand can list. The switch in addFlag has no default case, so a new value
// needs its own case there or the option is silently not registered.
enum class Flag { Script, Frame, Lang, Data, Seed, Analytics, Out, Record, Threads, LogFile };

// One row of the table in subcommands(). Rows are brace-initialised by position, so the order of
// these fields must match the order of the values there.
struct Subcommand {
  const char* name;
  const char* summary;
  std::vector<Flag> flags;
  // A function rather than a string, so the text is put together only when it is asked for.
  std::string (*footer)();
  int (*main)(const Arguments& args);
};

// Stands in for CLI11's own nonzero error codes, so that a caller sees the same status for each
// kind of bad command line.
constexpr int kUsageStatus = 2;
constexpr const char* kAnalyticsOff = "off";
// Applies to each side separately: 16384x16384 passes, 16385x1 does not.
constexpr int kMaxFrameSide = 16384;
constexpr const char* kLogFileName = "quavelle.log";

std::string runFooter() {
  return "SCRIPT holds one command a line ('#' starts a comment):\n"
         "  wait S | frames N | tap X Y | down [ID] X Y | move [ID] X Y | up [ID] X Y\n"
         "  drag X1 Y1 X2 Y2 S | back | pause | resume | surface-lost | java NAME [ARG]\n"
         "  settle | screenshot FILE | dump FILE\n"
         "Coordinates are design-canvas points, origin bottom left. A malformed line stops the run with its\n"
         "line number and status 2. The bundled scripts are in " +
         (shareDirectory() / "scripts").string() + ".";
}

std::string demoFooter() {
  return "Writes a screenshot at each step and contact-sheet.png of them all. The script is " +
         bundledScript("demo.qvs").string() + ".";
}

// Built at the first call and kept until the program ends. runCli holds pointers to its rows,
// which is why it returns a reference to the one static table and not a copy.
const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"run",
       "run the game headless on a script",
       {Flag::Script, Flag::Frame, Flag::Lang, Flag::Data, Flag::Seed, Flag::Analytics, Flag::Threads, Flag::LogFile},
       runFooter,
       runMain},
      {"play",
       "play the game in a window",
       {Flag::Frame, Flag::Lang, Flag::Data, Flag::Seed, Flag::Analytics, Flag::Record, Flag::LogFile},
       playHelpFooter,
       playMain},
      {"demo",
       "play through every screen headless, with screenshots and a contact sheet",
       {Flag::Out, Flag::Threads, Flag::LogFile},
       demoFooter,
       demoMain},
  };
  return table;
}

// What the user typed, as it goes back to their terminal: control bytes written \xNN, and not without end.
std::string printable(const std::string& text) {
  // Counts bytes of the input, not of the result: 200 control bytes come out as 800 characters
  // before the dots.
  constexpr size_t kMaxShown = 200;
  std::string out;
  for (const char c : text.substr(0, kMaxShown)) {
    char escaped[8];
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // less than a space and be escaped, which would garble UTF-8 text. A newline comes out as
    // \x0a.
    if ((unsigned char)c < ' ' || c == 0x7f) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", (unsigned char)c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return text.size() > kMaxShown ? out + "..." : out;
}

// False for anything but two whole numbers from 1 to kMaxFrameSide joined by a small x. w and h
// may already be overwritten by then, so they mean nothing after a false.
bool parseFrame(const std::string& text, int& w, int& h) {
  int consumed = 0;
  // %n stores how many characters were read, which catches trailing text: "1280x800px" gives both
  // numbers but stops at 8 of 10 characters.
  if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 || consumed != int(text.size())) return false;
  return w > 0 && h > 0 && w <= kMaxFrameSide && h <= kMaxFrameSide;
}

// A seed is a decimal whole number that fits the random numbers' 64 bits; "-1" must not wrap around.
bool parseSeed(const std::string& text, unsigned long long& seed) {
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // from_chars reports overflow instead of wrapping, so 18446744073709551616, one past the largest
  // value, is an error. Comparing `stop` with the end refuses "12abc", where reading stops after
  // the 12.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  return error == std::errc() && stop == end;
}

// The analytics service is reached over HTTP; anything else would be a request nobody answers.
bool isHttpUrl(const std::string& text) {
  constexpr size_t kMaxUrlLength = 2048;
  if (text.size() > kMaxUrlLength) return false;
  for (const char* scheme : {"http://", "https://"}) {
    const std::string_view prefix(scheme);
    // Something must follow the scheme. This also keeps the indexing below within the text, both
    // in the comparison and at the first character after the prefix.
    if (text.size() <= prefix.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < prefix.size(); ++i) matches = matches && std::tolower((unsigned char)text[i]) == prefix[i];
    if (!matches) continue;
    // Spaces and control bytes are refused anywhere in the rest of the address.
    for (size_t i = prefix.size(); i < text.size(); ++i)
      if ((unsigned char)text[i] <= ' ' || text[i] == 0x7f) return false;
    return text[prefix.size()] != '/';
  }
  return false;
}

// Registers one option on one subcommand. Options hold references into `args` and write to them
// during the parse, so `args` must outlive the parse. Subcommands share the same fields without
// clashing because a command line selects exactly one of them.
void addFlag(CLI::App& command, Flag flag, Arguments& args) {
  RunOptions& run = args.run;
  switch (flag) {
    case Flag::Script:
      command.add_option("SCRIPT", args.script, "the script to run")->required();
      break;
    case Flag::Frame:
      command
          .add_option_function<std::string>(
              "--frame",
              [&run](const std::string& text) {
                // A ValidationError is a CLI11 ParseError, so throwing it ends in runCli's catch,
                // which prints the message and returns the usage status.
                if (!parseFrame(text, run.frameWidth, run.frameHeight))
                  throw CLI::ValidationError("--frame", "wants WxH, such as 1280x800 (got " + printable(text) + ")");
              },
              "the screen's size in pixels, as the phone gives it (default 1024x768; play: the window's at start)")
          ->type_name("WxH");
      break;
    case Flag::Lang:
      command.add_option("--lang", run.language, "the device language, such as fr (default en)")->type_name("CODE");
      break;
    case Flag::Data:
      // The default path in this help text is worked out at each start, since options are
      // registered before anything is parsed.
      command
          .add_option("--data", run.dataDir,
                      "where the game keeps what it stores, kept between runs (run: default a scratch directory "
                      "removed at the end; play: " +
                          qv::files::defaultWritablePath() + ")")
          ->type_name("DIR");
      break;
    case Flag::Seed:
      command
          .add_option_function<std::string>(
              "--seed",
              [&run](const std::string& text) {
                if (!parseSeed(text, run.seed))
                  throw CLI::ValidationError("--seed", "wants a whole number from 0 to " +
                                                           std::to_string(std::numeric_limits<uint64_t>::max()) +
                                                           " (got " + printable(text) + ")");
                // 0 is a valid seed, so this flag, not the value, tells whether one was given.
                run.seeded = true;
              },
              "seeds the game's random numbers, so a run repeats to the byte")
          ->type_name("N");
      break;
    case Flag::Analytics:
      command
          .add_option_function<std::string>(
              "--analytics",
              [&run](const std::string& text) {
                // "off" must be in small letters; "OFF" is taken for an address and refused.
                if (text != kAnalyticsOff && !isHttpUrl(text))
                  throw CLI::ValidationError(
                      "--analytics", "wants an http:// or https:// address, or off (got " + printable(text) + ")");
                run.analyticsUrl = text;
              },
              "the analytics service (http://host:port), or off for no requests at all (default: the "
              "settings file's; without one, none are sent)")
          ->type_name("URL|off");
      break;
    case Flag::Out:
      command.add_option("--out", args.outDir, "where the screenshots go (default ./quavelle-demo)")->type_name("DIR");
      break;
    case Flag::Threads:
      command
          .add_option("--threads", run.renderThreads,
                      "threads that draw each screenshot (default: the cores, up to " +
                          std::to_string(qv::kDefaultRenderThreads) + "); the pictures are the same on any number")
          ->type_name("N")
          ->check(CLI::Range(1, qv::kMaxRenderThreads));
      break;
    case Flag::Record:
      command
          .add_option("--record", args.record,
                      "writes the session's input as a runner script with its timings; `quavelle run FILE` "
                      "replays it to the same state")
          ->type_name("FILE");
      break;
    case Flag::LogFile:
      // The value is optional, which leaves three states for startLogFile: no option, no log file;
      // the option alone, an empty name that selects the default; a name, that file.
      command
          .add_option("--log-file", args.logFile,
                      "also writes every log line, whatever -q or --log, to FILE (without one: quavelle.log in "
                      "the data folder; run without --data: in the current one; demo: in the screenshots')")
          ->expected(0, 1)
          ->type_name("[FILE]");
      break;
  }
}

// The names must stay in step with the list that --log accepts in runCli: one accepted there but
// absent here would leave the level at info.
constexpr std::array kLogLevels = {std::pair{"debug", qv::LogPriority::Debug}, std::pair{"info", qv::LogPriority::Info},
                                   std::pair{"warn", qv::LogPriority::Warn},
                                   std::pair{"error", qv::LogPriority::Error}};

}  // namespace

void startLogFile(const Arguments& args, const std::filesystem::path& folder) {
  if (!args.logFile) return;
  std::error_code ignored;  // a folder that cannot be made or found fails the opening below, which says why
  // A named file is taken relative to the current directory, and `folder` serves only the default
  // name. Making the path absolute lets the messages below show exactly where the log is.
  const std::filesystem::path path = std::filesystem::absolute(
      args.logFile->empty() ? folder / kLogFileName : std::filesystem::path(*args.logFile), ignored);
  // Opening a file does not create its folders, so missing ones are made first.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::string error;
  if (qv::logcapture::copyToFile(path.string(), error)) {
    std::printf("The full log is in %s\n", path.c_str());
    std::fflush(stdout);  // seen at once, even through a pipe and by a game that dies
  } else {
    std::fprintf(stderr, "quavelle: cannot write the log to %s (%s); going on without it\n", path.c_str(),
                 error.c_str());
  }
}

int runCli(int argc, char** argv) {
  CLI::App app{"Quavelle: a children's makeover game and the small 2D engine it runs on."};
  app.name("quavelle");
  app.set_version_flag("--version", std::string("quavelle ") + QV_VERSION);
  // Lets options of the program follow the subcommand, as in `quavelle run demo.qvs -q`.
  // Subcommands copy this setting when they are created, so it has to come before add_subcommand.
  app.fallthrough();
  // Exactly one, with `help` counting as one; a bare `quavelle` is therefore a usage error.
  app.require_subcommand(1);
  app.footer(std::string("Environment: ") + kAssetsVariable +
             " names the asset pack to use (a folder with manifest.json; default " +
             (shareDirectory() / "pack").string() + ").\nquavelle help COMMAND (or quavelle COMMAND --help) for more.");

  Arguments args;
  std::string logLevel = "info";
  app.add_flag("-q,--quiet", args.quiet, "print errors only");
  // The last --log holds, so a wrapper's level can be overridden by the user's own.
  app.add_option("--log", logLevel, "the lowest level of log line shown on stderr (default info)")
      ->type_name("LEVEL")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::IsMember({"debug", "info", "warn", "error"}));

  std::vector<std::pair<CLI::App*, const Subcommand*>> commands;
  for (const Subcommand& s : subcommands()) {
    CLI::App* command = app.add_subcommand(s.name, s.summary);
    for (Flag flag : s.flags) addFlag(*command, flag, args);
    // Asked for at --help only, as play's loads the window module; the text that a subcommand copies
    // from the program's footer is dropped.
    command->footer(std::string())->footer(s.footer);
    commands.emplace_back(command, &s);
  }
  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "show this help, or a command's");
  help->add_option("COMMAND", helpTopic, "the command to explain");

  // app.help() would explain the selected subcommand, which is `help` itself.
  const auto overview = [&app] { return app.get_formatter()->make_help(&app, "quavelle", CLI::AppFormatMode::Normal); };
  const auto noCommandNamed = [&](const char* who, const std::string& name) {
    std::fprintf(stderr, "%s: no command named %s\n%s", who, printable(name).c_str(), overview().c_str());
    return kUsageStatus;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A word where the command goes that names none is a mistyped command, not a missing one.
    const std::vector<std::string> rest = app.remaining();
    // For `quavelle rnu demo.qvs` no subcommand was parsed and "rnu" is the first word left over,
    // so it is the one named. A leftover starting with a dash is an unknown option and gets
    // CLI11's message instead.
    if (std::none_of(commands.begin(), commands.end(), [](const auto& c) { return c.first->parsed(); }) &&
        !help->parsed() && !rest.empty() && !rest.front().starts_with("-"))
      return noCommandNamed("quavelle", rest.front());
    // --help and --version arrive here as exceptions too. exit() prints their text and returns 0,
    // which is kept; other codes become the usage status.
    const int status = app.exit(e);
    return status == 0 ? 0 : kUsageStatus;
  }
  if (help->parsed()) {
    if (helpTopic.empty()) {
      std::printf("%s", overview().c_str());
      return 0;
    }
    for (const auto& [command, s] : commands)
      if (helpTopic == s->name) {
        std::printf("%s", command->help("quavelle").c_str());
        return 0;
      }
    return noCommandNamed("quavelle help", helpTopic);
  }

  qv::LogPriority level = qv::LogPriority::Info;
  for (const auto& [name, priority] : kLogLevels)
    if (logLevel == name) level = priority;
  // Quiet wins over --log: `-q --log debug` still prints errors only. The level is set before the
  // asset pack is looked for, so lines logged from there on obey it.
  qv::logcapture::setEchoLevel(args.quiet ? qv::LogPriority::Error : level);
  for (const auto& [command, s] : commands)
    if (command->parsed()) {
      if (!useAssetPack(s->name)) return 1;
      return s->main(args);
    }
  // The parse demands one subcommand and `help` has returned above, so this only gives the
  // function a value on the remaining path.
  return kUsageStatus;
}

}  // namespace quavelle
