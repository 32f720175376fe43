#pragma once
// The Java side in a page: every call the game's bridge makes goes to the page's small bridge, which
// logs it; Share offers the saved picture as a download.

namespace quavelle {

void answerJavaSideInPage();

}  // namespace quavelle
