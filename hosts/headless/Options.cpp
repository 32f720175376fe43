/*
 * Reads a subcommand's arguments in one pass from left to right. Words without a leading -- are
 * collected as positional, and the other options must be in the caller's allowed list, spelled
 * without dashes, and take the next argument as their value. The first error is printed to stderr
 * and ends the parse with no result.
 */
#include "hosts/headless/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quavelle {
namespace {

bool parseFrame(const std::string& text, int& w, int& h) {
  int consumed = 0;
  // %n stores the characters read and does not count in the result: 1280x800px gives 8 against a
  // length of 10, so trailing text is refused.
  if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 || consumed != int(text.size())) return false;
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::optional<ParsedArgs> parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& allowed,
                                    const char* command) {
  ParsedArgs out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help needs no entry in the allowed list, and parsing goes on, so a later bad option still
    // fails.
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    if (!a.starts_with("--")) {
      out.positional.push_back(a);
      continue;
    }
    const std::string flag = a.substr(2);
    if (std::find(allowed.begin(), allowed.end(), flag) == allowed.end()) {
      std::fprintf(stderr, "quavelle %s: unknown option %s (see --help)\n", command, a.c_str());
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "quavelle %s: %s needs a value\n", command, a.c_str());
      return std::nullopt;
    }
    // The increment steps over the value, which would otherwise be read again as an argument.
    const std::string value = args[++i];
    if (flag == "frame") {
      if (!parseFrame(value, out.run.frameWidth, out.run.frameHeight)) {
        std::fprintf(stderr, "quavelle %s: --frame wants WxH, such as 1280x800 (got %s)\n", command, value.c_str());
        return std::nullopt;
      }
    } else if (flag == "lang") {
      out.run.language = value;
    } else if (flag == "data") {
      out.run.dataDir = value;
    } else if (flag == "seed") {
      char* end = nullptr;
      out.run.seed = std::strtoull(value.c_str(), &end, 10);
      // Empty text also leaves end at the terminator, so it needs its own test.
      if (value.empty() || *end) {
        std::fprintf(stderr, "quavelle %s: --seed wants a number (got %s)\n", command, value.c_str());
        return std::nullopt;
      }
      out.run.seeded = true;
    } else if (flag == "analytics") {
      out.run.analyticsUrl = value;
    } else if (flag == "out") {
      out.outDir = value;
    }
  }
  return out;
}

}  // namespace quavelle
