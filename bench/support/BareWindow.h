#pragma once
// The baseline of the process benchmarks: a bare SDL program that opens a window of the game's
// size with a renderer of the given kind, and only clears and presents at `fps` while
// `keepGoing` says so.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

namespace bench {

inline int PresentBareWindow(int width, int height, int fps, bool software, const std::function<bool()>& keepGoing) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game does for software drawing
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) return 1;
  bool quit = false;
  while (!quit && keepGoing()) {
    const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(1'000'000 / fps);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
    }
    SDL_SetRenderDrawColor(r, 191, 234, 210, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::this_thread::sleep_until(next);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

}  // namespace bench
