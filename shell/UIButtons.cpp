#include "shell/UIButtons.h"

#include "moves/UserInput.h"
#include "platform/Scene.h"

namespace klondike {

void UIButtons::Start() { ui = scene().FindComponent<UserInput>(); }

void UIButtons::AutoComplete() {
  if (isDirty || ui == nullptr) {
    return;
  }
  StartTask(ui->AutoComplete());
  isDirty = true;
}

}  // namespace klondike
