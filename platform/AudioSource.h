#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace platform {

// Plays one clip at a time. Plays of an enabled source are recorded by the engine and sent to
// the front end; a disabled source plays nothing. A source that goes (with its object, or with
// the scene at a reload) stops a looping clip it plays; a clip played once plays out.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  void Play();
  void Stop();
  // A looping clip has been played and not stopped since.
  [[nodiscard]] bool IsPlayingLoop() const { return playingLoop_; }

  AudioClip clip;
  bool loop = false;

 private:
  bool playingLoop_ = false;
};

}  // namespace platform
