/*
 * Fades a text by adding frame times to an alpha held in the coroutine, looking the object up by
 * handle at every write because it may go between frames.
 */
#include "platform/MessageFade.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace platform {
namespace {

void WriteAlpha(const Scene& scene, ObjectId message, float alpha) {
  if (const GameObject* object = scene.Find(message); object != nullptr) {
    if (Text* text = object->GetComponent<Text>(); text != nullptr) {
      text->color.Edit()->a = alpha;
    }
  }
}

}  // namespace

Task MessageFade::Run(const Scene& scene, ObjectId message, double hold, std::function<void()> afterFading) {
  const RunningRun counted(running_);
  scene.SetActive(message, true);
  float alpha = 0;
  WriteAlpha(scene, message, alpha);
  while (alpha < 1) {
    alpha += scene.engine().clock().deltaTime();
    WriteAlpha(scene, message, alpha);
    co_await NextFrame();
  }
  co_await Seconds(hold);
  while (alpha > 0) {
    alpha -= scene.engine().clock().deltaTime();
    WriteAlpha(scene, message, alpha);
    co_await NextFrame();
  }
  // This run is itself still counted here, so 1 means no other is going; with two overlapping, the
  // first to end sees 2 and leaves the object shown.
  if (running_ == 1) {
    scene.SetActive(message, false);
  }
  if (afterFading) {
    afterFading();
  }
}

}  // namespace platform
