#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Adverts.h"
#include "platform/BackgroundWork.h"
#include "platform/Camera.h"
#include "platform/FrameClock.h"
#include "platform/FrontEnd.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/RecentList.h"
#include "platform/Scene.h"
#include "platform/TaskScheduler.h"

namespace platform {

class AudioSource;
class Button;

// The frame loop. Each frame, in this order:
// 1. the clock advances by the frame's length and the input state of the frame is formed;
// 2. components that have not started and are active get their first-frame call;
// 3. a touch or click that begins on a shown, interactable button presses it and is hidden
//    from the game (as is a control pressed by name); the components a press reaches have had
//    their first-frame call, even on the scene's first frame;
// 4. every-frame calls;
// 5. background work whose steps are done is handed back, then frame tasks whose wait is over
//    resume;
// 6. ended tasks and the tasks of destroyed components and objects are destroyed, then the
//    objects marked for destruction are removed; then either a requested scene reload takes
//    effect (the new scene's creation calls run now, its first-frame calls on the next frame)
//    or the components made during the frame get their first-frame call.
// Class-level values of the game live outside the scene and so survive a reload.
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine(FrontEnd& frontEnd, SceneBuilder buildScene);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void LoadScene();
  void RunFrame(double deltaSeconds);
  // Called by the front end when the application ends in an orderly way (the window closed, a
  // stop signal, the end of a headless run) or the platform says it goes to the background or is
  // about to be ended; tells every live component of the scene.
  void NoticeApplicationLeaving();

  [[nodiscard]] Scene& scene() { return *scene_; }
  [[nodiscard]] const Scene& scene() const { return *scene_; }
  [[nodiscard]] FrameClock& clock() { return clock_; }
  [[nodiscard]] const FrameClock& clock() const { return clock_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Camera& camera() { return camera_; }
  [[nodiscard]] const Camera& camera() const { return camera_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] const Log& log() const { return log_; }
  [[nodiscard]] RandomSource& random() { return random_; }
  [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
  // Object ids are never given twice in a run, so an id kept across a scene reload names no
  // object of the new scene.
  [[nodiscard]] ObjectId NewObjectId() { return ++lastObjectId_; }

  // Application services.
  [[nodiscard]] std::string PersistentDataPath() const { return frontEnd_->PersistentDataPath(); }
  [[nodiscard]] const Catalogue& catalogue() const { return frontEnd_->catalogue(); }
  void OpenUrl(const std::string& url);
  // The file:// address of a page that ships with the game, beside its program.
  [[nodiscard]] std::string OwnPageAddress(std::string_view page) const;
  // The latest addresses opened and clips played, kept for the state dump.
  static constexpr std::size_t kKeptUrls = 200;
  static constexpr std::size_t kKeptClips = 500;
  [[nodiscard]] const RecentList& openedUrls() const { return openedUrls_; }
  // The advert service the program gives; none stands for one that never has an advert ready.
  void UseAdverts(std::unique_ptr<Adverts> adverts) { adverts_ = std::move(adverts); }
  [[nodiscard]] Adverts* adverts() const { return adverts_.get(); }
  // Work too long for a frame; a thread for each job unless the program gives another worker.
  void UseBackgroundWorker(std::unique_ptr<BackgroundWorker> worker) { backgroundWorker_ = std::move(worker); }
  [[nodiscard]] BackgroundWorker& backgroundWorker() { return *backgroundWorker_; }
  // The scene is loaded again at the end of the current frame.
  void ReloadScene() { reloadRequested_ = true; }

  void PlayClip(const AudioSource& source);
  void StopClip(const AudioSource& source);
  [[nodiscard]] const RecentList& playedClips() const { return playedClips_; }

  // The shown button with this control name, whether or not it is interactable; one that no
  // other button covers comes before one that is covered.
  [[nodiscard]] Button* FindControl(std::string_view control) const;
  // The shown button in front at this screen point, which a touch there would reach; none when
  // a touch there reaches the scene.
  [[nodiscard]] Button* ButtonAt(ScreenPoint point) const;
  // Another button lies over the middle of this one, so that a touch there would not reach it.
  [[nodiscard]] bool IsCovered(const Button& button) const;
  // Presses the named control on the next frame, as a player's touch would.
  void PressControlNextFrame(std::string control) { pendingControl_ = std::move(control); }

 private:
  void PressControls();
  void EndFrame();

  FrontEnd* frontEnd_;
  SceneBuilder buildScene_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<BackgroundWorker> backgroundWorker_;
  FrameClock clock_;
  Input input_;
  Camera camera_;
  Log log_;
  RandomSource random_;
  TaskScheduler tasks_;
  ObjectId lastObjectId_ = kNoObject;
  bool reloadRequested_ = false;
  std::optional<std::string> pendingControl_;
  RecentList openedUrls_{kKeptUrls};
  RecentList playedClips_{kKeptClips};
  std::unique_ptr<Adverts> adverts_;
};

}  // namespace platform
