#include "hosts/web/WebJava.h"

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "hosts/headless/JavaSide.h"

namespace quavelle {
namespace {

// The page's side (page/library.js).
extern "C" {
void quavelle_page_java(const char* method, const char* arguments);
void quavelle_page_offer_download(const char* name, const uint8_t* bytes, int size);
}

// The share request's one argument, the file name, arrives rendered as a quoted string.
std::string unquote(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// The picture the game saved, offered by the browser as a file to keep: the page's share sheet.
void share(const std::string& arguments) {
  constexpr size_t kMaxPicture = 64 << 20;
  const std::string name = unquote(arguments);
  const std::string path = qv::files::writablePath() + name;
  std::string error;
  const auto bytes = qv::files::readSmallFile(path, kMaxPicture, error);
  if (!bytes) {
    qv::logTagged("JAVA", "SaveImageAndroidJNI: nothing to share at %s (%s)", path.c_str(), error.c_str());
    return;
  }
  qv::logTagged("JAVA", "SaveImageAndroidJNI: the page offers %s", name.c_str());
  quavelle_page_offer_download(name.c_str(), reinterpret_cast<const uint8_t*>(bytes->data()), int(bytes->size()));
}

}  // namespace

void answerJavaSideInPage() {
  answerJavaSide({{"SaveImageAndroidJNI",
                   [](const std::string& method, const std::string& arguments) {
                     quavelle_page_java(method.c_str(), arguments.c_str());
                     share(arguments);
                   }}},
                 [](const std::string& method, const std::string& arguments) {
                   quavelle_page_java(method.c_str(), arguments.c_str());
                 });
}

}  // namespace quavelle
