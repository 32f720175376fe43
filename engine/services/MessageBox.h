#pragma once
// The message box. The host decides how to show it (the desktop host opens a dialog); every box is also
// logged ("MESSAGEBOX: title: message") and recorded so headless runs and tests can see it.

#include <functional>
#include <string>
#include <vector>

namespace qv {

struct MessageBoxRecord {
  std::string message;
  std::string title;
};

using MessageBoxHandler = std::function<void(const std::string& message, const std::string& title)>;

// Null shows nothing beyond the log and the record.
void setMessageBoxHandler(MessageBoxHandler handler);
void messageBox(const std::string& message, const std::string& title);
// Boxes shown since the last take, oldest first.
std::vector<MessageBoxRecord> takeMessageBoxes();

}  // namespace qv
