/*
 * Pairs each successful TTF_Init with one TTF_Quit; a failed start is reported and leaves nothing
 * to undo.
 */
#include "platform/sdl/TrueTypeSession.h"

#include <iostream>

#include <SDL_ttf.h>

namespace platform::sdl {

TrueTypeSession::TrueTypeSession() : ready_(TTF_Init() == 0) {
  if (!ready_) {
    std::cerr << "Cannot start the font renderer: " << TTF_GetError() << "; texts are not drawn\n";
  }
}

TrueTypeSession::~TrueTypeSession() {
  if (ready_) {
    TTF_Quit();
  }
}

}  // namespace platform::sdl
