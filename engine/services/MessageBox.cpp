/*
 * Sends each box to the log, then to a growing record, then to the installed handler, with both
 * kept in one function-local static.
 */
#include "engine/services/MessageBox.h"

#include <utility>

#include "engine/base/Log.h"

namespace qv {
namespace {

struct State {
  MessageBoxHandler handler;
  std::vector<MessageBoxRecord> shown;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void setMessageBoxHandler(MessageBoxHandler handler) { state().handler = std::move(handler); }

void messageBox(const std::string& message, const std::string& title) {
  logTagged("MESSAGEBOX", "%s: %s", title.c_str(), message.c_str());
  // Recorded before the handler runs, so a handler that takes the boxes gets this one too.
  state().shown.push_back({message, title});
  if (state().handler) state().handler(message, title);
}

std::vector<MessageBoxRecord> takeMessageBoxes() { return std::exchange(state().shown, {}); }

}  // namespace qv
