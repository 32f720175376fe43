/*
 * Gives two Java calls a desktop meaning: one runs the callback that ends the game, the other
 * reports a screenshot on standard output and in the log.
 */
#include "hosts/desktop/DesktopJava.h"

#include <cstdio>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "hosts/headless/JavaSide.h"

namespace quavelle {
namespace {

// The share request's one argument, the file name, arrives rendered as a quoted string.
std::string unquote(const std::string& text) {
  // The length test stops a lone quote from counting as both ends; "a.png" in quotes loses them,
  // while unquoted text passes through unchanged.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

void share(const std::string& arguments) {
  const std::string path = qv::files::writablePath() + unquote(arguments);
  if (!qv::files::exists(path)) {
    qv::logTagged("JAVA", "SaveImageAndroidJNI: nothing to share at %s", path.c_str());
    return;
  }
  std::printf("Screenshot to share: %s\n", path.c_str());
  qv::logTagged("JAVA", "SaveImageAndroidJNI: the share sheet would offer %s", path.c_str());
}

}  // namespace

void answerJavaSideOnDesktop(std::function<void()> leave) {
  answerJavaSide({
      {"getInstance",
       [leave](const std::string&, const std::string&) {
         qv::logTagged("JAVA", "getInstance: Back on the home screens closes the game");
         // Calling an empty std::function would throw, so a missing callback is skipped.
         if (leave) leave();
       }},
      {"SaveImageAndroidJNI", [](const std::string&, const std::string& arguments) { share(arguments); }},
  });
}

}  // namespace quavelle
