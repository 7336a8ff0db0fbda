// The yardstick for start-up time: an empty SDL window with a renderer, its
// first frame cleared and presented, and how long after the process started
// that was (the same measure as `lumeno --bench`'s "first frame shown").
// It takes the app's own path to its first frame (engine/render/renderer.cpp):
// the same subsystems, window flags and renderer flags; a software-drawn
// window shown through the window system's shared-memory images (not SDL's
// default OpenGL texture, which loads Mesa); OpenGL asked for by name,
// accelerated, without waiting for the display (as `--bench` runs).
//   startup_empty_window [software|opengl] [WxH]
#include <SDL.h>

#include "engine/app/bench.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const std::string driver = argc > 1 ? argv[1] : "software";
  int w = 1136, h = 640;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "startup_empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!win) {
    std::fprintf(stderr, "startup_empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(win, 320, 180);
  SDL_Renderer* r = nullptr;
  if (driver == "opengl") {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
  } else {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    std::fprintf(stderr, "startup_empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("empty window (%s %dx%d): first frame shown %.0f ms after the process started\n", driver.c_str(), w, h,
              eng::BenchRecord::sinceProcessStartMs());
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
