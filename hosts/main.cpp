// quavelle: the game's one executable.
#include "hosts/headless/Cli.h"

int main(int argc, char** argv) { return quavelle::runCli(argc, argv); }
