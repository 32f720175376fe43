// The page's entry: `main` with arguments is the command line of the executable (a scripted run), and
// without them the game in the page.
#include "hosts/headless/Cli.h"
#include "hosts/web/WebPlayer.h"

int main(int argc, char** argv) {
  if (argc > 1) return quavelle::runCli(argc, argv);
  quavelle::WebPlayer::start();
  return 0;
}
