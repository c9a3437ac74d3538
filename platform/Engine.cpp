/*
 * Runs the scene frame by frame, passing input to buttons before the components update, and
 * forwards sounds, addresses and log lines to the front end. A scene must be loaded before the
 * first frame, since the scene pointer is used unchecked. Tasks, the pending control and the
 * reload flag carry work from one step or frame to a later one.
 */
#include "platform/Engine.h"

#include "platform/AudioSource.h"
#include "platform/FrameWorker.h"
#include "platform/HitTest.h"
#include "platform/ThreadWorker.h"
#include "platform/Threads.h"
#include "platform/WebAddress.h"
#include "platform/Widgets.h"

namespace platform {
namespace {

// Where no thread can start, the work runs between frames instead.
std::unique_ptr<BackgroundWorker> WorkerOfThisPlatform() {
  if constexpr (kThreadsCanStart) {
    return std::make_unique<ThreadWorker>();
  } else {
    return std::make_unique<FrameWorker>();
  }
}

}  // namespace

Engine::Engine(FrontEnd& frontEnd, SceneBuilder buildScene)
    : frontEnd_(&frontEnd), buildScene_(std::move(buildScene)), backgroundWorker_(WorkerOfThisPlatform()) {
  // The sink holds this engine's address, which stays valid because the engine cannot be copied or
  // moved.
  log_.SetSink([this](std::string_view line) { frontEnd_->WriteLogLine(line); });
}

Engine::~Engine() {
  // Tasks may refer to components, so they go while the scene still stands.
  tasks_.DropAll();
  scene_.reset();
}

void Engine::LoadScene() {
  tasks_.DropAll();
  // Emptied first, so that the old scene is gone before the new one is constructed; the assignment
  // alone would overlap them.
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this);
  buildScene_(*scene_);
  scene_->AwakeAll();
}

void Engine::RunFrame(double deltaSeconds) {
  clock_.BeginFrame(deltaSeconds);
  input_.BeginFrame();
  scene_->StartPending();
  PressControls();
  scene_->UpdateAll();
  backgroundWorker_->HandBackFinished();
  tasks_.ResumeDue(*scene_, clock_.frame(), clock_.time());
  EndFrame();
}

void Engine::NoticeApplicationLeaving() {
  // Gathered before any call, because a hook that adds objects or components could upset a loop
  // over those lists.
  std::vector<Component*> listeners;
  for (const auto& object : scene_->objects()) {
    if (object->IsMarkedForDestruction()) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (!component->IsDestroyed()) {
        listeners.push_back(component.get());
      }
    }
  }
  for (Component* listener : listeners) {
    listener->OnApplicationLeaving();
  }
}

void Engine::EndFrame() {
  // A task's coroutine may still refer to its owner, so it goes before the owner does.
  tasks_.DropEnded(*scene_);
  scene_->RemoveDestroyed();
  if (reloadRequested_) {
    // Cleared before loading, so that a reload requested by a creation call is kept for the end of
    // the next frame.
    reloadRequested_ = false;
    LoadScene();
    return;
  }
  scene_->StartPending();
}

void Engine::PressControls() {
  if (pendingControl_.has_value()) {
    // The name is taken out before the press, so the press can queue another control for the next
    // frame. A name that matches no button is dropped, not retried.
    const std::string control = *std::exchange(pendingControl_, std::nullopt);
    if (Button* button = FindControl(control); button != nullptr && button->interactable) {
      button->Press();
    }
  }
  const bool touchBegan = input_.touchCount() > 0 && input_.GetTouch(0).phase == TouchPhase::Began;
  const bool mousePressed = input_.GetMouseButtonDown(0);
  if (!touchBegan && !mousePressed) {
    return;
  }
  const ScreenPoint point = touchBegan ? input_.GetTouch(0).position : input_.mousePosition();
  Button* button = ButtonAt(point);
  if (button == nullptr) {
    return;
  }
  // Consumed even when the button is not interactable, so that a disabled button still shields the
  // scene behind it.
  input_.ConsumeTouch();
  input_.ConsumeMouseButton();
  if (button->interactable) {
    button->Press();
  }
}

Button* Engine::ButtonAt(ScreenPoint point) const {
  const Vector3 world = camera_.ScreenToWorldPoint(point);
  const auto& objects = scene_->objects();
  // Later widgets are drawn over earlier ones, so the last one under the point is in front.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    if ((*object)->IsMarkedForDestruction() || !(*object)->activeInHierarchy()) {
      continue;
    }
    if (auto* button = (*object)->GetComponent<Button>(); button != nullptr && Holds(**object, button->size, world)) {
      return button;
    }
  }
  return nullptr;
}

Button* Engine::FindControl(std::string_view control) const {
  // The first covered match is only a fallback; the search goes on for an uncovered one.
  Button* covered = nullptr;
  for (Button* button : scene_->FindComponents<Button>()) {
    if (button->control != control) {
      continue;
    }
    if (!IsCovered(*button)) {
      return button;
    }
    if (covered == nullptr) {
      covered = button;
    }
  }
  return covered;
}

bool Engine::IsCovered(const Button& button) const {
  // Finding no button at the middle counts as uncovered, as happens for a button that is not
  // shown.
  const Button* front = ButtonAt(camera_.WorldToScreenPoint(button.gameObject().position()));
  return front != nullptr && front != &button;
}

void Engine::OpenUrl(const std::string& url) {
  openedUrls_.Add(url);
  frontEnd_->OpenUrl(url);
}

std::string Engine::OwnPageAddress(std::string_view page) const {
  return FileAddress(frontEnd_->ApplicationDirectory(), page);
}

void Engine::PlayClip(const AudioSource& source) {
  if (source.clip.IsNone()) {
    return;
  }
  playedClips_.Add(source.clip.name);
  frontEnd_->PlayClip(source.gameObject().id(), source.clip, source.loop);
}

void Engine::StopClip(const AudioSource& source) { frontEnd_->StopClip(source.gameObject().id()); }

}  // namespace platform
