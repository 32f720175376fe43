#pragma once
// The program's shared files, the asset pack and the bundled scripts, found from where the executable
// itself is: `<prefix>/bin/quavelle` reads `<prefix>/share/quavelle/{pack,scripts}`. The build tree has
// the same shape (`build/<preset>/hosts/quavelle` and `build/<preset>/share/quavelle`), so a build, an
// install and an installed tree moved elsewhere all run the same way, with no path compiled in.

#include <filesystem>
#include <string>

namespace quavelle {

// The environment variable that names another asset pack (a folder holding "manifest.json").
inline constexpr const char* kAssetsVariable = "QUAVELLE_ASSETS";

// The folder above the executable's (`<prefix>` of `<prefix>/bin/quavelle`).
std::filesystem::path installPrefix();
// `share/quavelle` beside the executable's folder.
std::filesystem::path shareDirectory();
// A script of `share/quavelle/scripts`, such as "demo.qvs".
std::filesystem::path bundledScript(const std::string& name);

// Points the engine at the asset pack ($QUAVELLE_ASSETS, else `share/quavelle/pack`) and checks that
// its manifest can be read. False, with the reason printed as "quavelle COMMAND: ...", when there is no
// usable pack: without it every picture would be a placeholder and every hit test wrong.
bool useAssetPack(const std::string& command);

}  // namespace quavelle
