/*
 * Passes plays and stops to the engine and remembers whether a loop is running, so that
 * destruction can end it.
 */
#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

// playingLoop_ is left out: the copy has started nothing.
AudioSource::AudioSource(const AudioSource& other) : ComponentOf(other), clip(other.clip), loop(other.loop) {}

AudioSource::~AudioSource() {
  if (playingLoop_) {
    Stop();
  }
}

void AudioSource::Play() {
  if (enabled && gameObject().activeInHierarchy()) {
    engine().PlayClip(*this);
    playingLoop_ = loop && !clip.IsNone();
  }
}

void AudioSource::Stop() {
  playingLoop_ = false;
  engine().StopClip(*this);
}

}  // namespace platform
