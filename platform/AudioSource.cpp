#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other) : ComponentOf(other), clip(other.clip), loop(other.loop) {}

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  if (enabled && gameObject().activeInHierarchy()) {
    engine().PlayClip(*this);
  }
}

void AudioSource::Stop() { engine().StopClip(*this); }

}  // namespace platform
