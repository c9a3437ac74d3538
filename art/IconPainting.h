#pragma once

#include "art/Painting.h"

namespace klondike::art {

// The shell's icons, white on a clear ground over the whole canvas, to be tinted: three bars
// for the menu, a cross for closing a panel, and a speaker with sound waves (on) or with a
// cross beside it (off).
void PaintMenuIcon(Canvas& canvas);
void PaintCloseIcon(Canvas& canvas);
enum class SpeakerSound { On, Off };
void PaintSpeakerIcon(Canvas& canvas, SpeakerSound sound);
// Two beamed notes for music playing; one note with a cross beside it for music off.
enum class MusicPlaying { On, Off };
void PaintMusicIcon(Canvas& canvas, MusicPlaying music);

}  // namespace klondike::art
