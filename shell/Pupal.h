#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace platform {
class AudioSource;
}

namespace klondike {

// The background music: plays its clip in a loop for as long as its object lives, while the
// music setting is on. The sound switch leaves it alone.
class Pupal : public platform::ComponentOf<Pupal> {
 public:
  void Start() override;
  // Starts the loop again from its beginning, or stops it.
  void SetPlaying(bool on);

  // Scene setting: the music clip.
  platform::AudioClip aruba;

 private:
  platform::AudioSource* pupal_ = nullptr;
};

}  // namespace klondike
