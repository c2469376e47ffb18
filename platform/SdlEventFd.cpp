// The descriptor the window's events arrive on, so a wait can watch it beside the ports with one
// poll(). Kept apart from the presenter: the window system's own headers come with macros that
// have no business in the rest of the code.
#ifdef HAVE_SDL2
#include <SDL.h>
#include <SDL_syswm.h>

int sdlEventFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}
#endif
