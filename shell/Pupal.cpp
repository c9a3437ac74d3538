#include "shell/Pupal.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace klondike {

void Pupal::Start() {
  pupal_ = gameObject().GetComponent<platform::AudioSource>();
  if (pupal_ == nullptr) {
    return;
  }
  pupal_->clip = aruba;
  pupal_->loop = true;
  pupal_->Play();
}

}  // namespace klondike
