/*
 * Loops the music clip through the audio source on its own object, starting it when the music
 * setting is on; UIButtons calls SetPlaying when that setting flips.
 */
#include "shell/Pupal.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "results/GameFile.h"
#include "shell/UIButtons.h"

namespace klondike {

void Pupal::Start() {
  pupal_ = gameObject().GetComponent<platform::AudioSource>();
  if (pupal_ == nullptr) {
    return;
  }
  pupal_->clip = aruba;
  pupal_->loop = true;
  SetPlaying(GameFile::settings.music);
}

void Pupal::SetPlaying(bool on) {
  // Null before Start has run or when the object has no audio source; the call then does nothing.
  if (pupal_ == nullptr) {
    return;
  }
  if (on) {
    pupal_->Play();
  } else {
    pupal_->Stop();
  }
}

}  // namespace klondike
