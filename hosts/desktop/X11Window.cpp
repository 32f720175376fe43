#include "hosts/desktop/X11Window.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace quavelle::x11 {
namespace {

// The few calls needed, from the libX11 already in the process (SDL's X11 driver loads it at run time,
// so nothing here links against it).
struct Xlib {
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using DefaultRoot = ::Window (*)(Display*);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using GetAttributes = int (*)(Display*, ::Window, XWindowAttributes*);
  InternAtom internAtom = nullptr;
  DefaultRoot defaultRoot = nullptr;
  GetProperty getProperty = nullptr;
  Free free = nullptr;
  GetAttributes getAttributes = nullptr;
  bool ready() const { return internAtom && defaultRoot && getProperty && free && getAttributes; }
};

const Xlib& xlib() {
  static const Xlib loaded = [] {
    Xlib x;
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return x;
    x.internAtom = reinterpret_cast<Xlib::InternAtom>(dlsym(library, "XInternAtom"));
    x.defaultRoot = reinterpret_cast<Xlib::DefaultRoot>(dlsym(library, "XDefaultRootWindow"));
    x.getProperty = reinterpret_cast<Xlib::GetProperty>(dlsym(library, "XGetWindowProperty"));
    x.free = reinterpret_cast<Xlib::Free>(dlsym(library, "XFree"));
    x.getAttributes = reinterpret_cast<Xlib::GetAttributes>(dlsym(library, "XGetWindowAttributes"));
    return x;
  }();
  return loaded;
}

// The window's X display and handle; nullopt off X11 or without the X library.
std::optional<SDL_SysWMinfo> x11Info(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !xlib().ready()) return std::nullopt;
  return info;
}

}  // namespace

std::optional<PixelSize> windowSize(SDL_Window* window) {
  const auto info = x11Info(window);
  if (!info) return std::nullopt;
  XWindowAttributes attributes{};
  if (!xlib().getAttributes(info->info.x11.display, info->info.x11.window, &attributes)) return std::nullopt;
  return PixelSize{attributes.width, attributes.height};
}

std::optional<bool> windowManagerRunning(SDL_Window* window) {
  const auto info = x11Info(window);
  if (!info) return std::nullopt;
  const Xlib& x = xlib();
  Display* display = info->info.x11.display;
  // A window manager that follows the desktop conventions names its check window on the root window.
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  constexpr Atom kWindowType = 33;  // XA_WINDOW
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = x.getProperty(display, x.defaultRoot(display), check, 0, 1, False, kWindowType, &type, &format,
                                   &count, &after, &data) == Success &&
                     count == 1;
  if (data) x.free(data);
  return found;
}

}  // namespace quavelle::x11
