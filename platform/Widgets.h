#pragma once

#include <functional>
#include <string>

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/DrawnChanges.h"
#include "platform/Vector3.h"

namespace platform {

// User-interface widgets. They are drawn above every sprite, in the order their objects were
// made, each centred on its object and scaled by its object's and parents' local scales.

enum class TextAlignment { Left, Centre, Right };

class Text : public ComponentOf<Text> {
 public:
  Drawn<std::string> text;
  Drawn<Color> color = Color::Black();
  Drawn<Font> font;
  Drawn<TextAlignment> alignment = TextAlignment::Centre;
  Drawn<Size> size = Size{4, 1};
};

class Image : public ComponentOf<Image> {
 public:
  Drawn<Picture> sprite;
  Drawn<Color> color = Color::White();
  Drawn<Size> size = Size{1, 1};
};

// Anything a player can press: it takes the touch or click that lands on its rectangle while
// it is shown and interactable, and the table does not see that touch. It has no look of its
// own; while it is not interactable its object's widgets are drawn greyed.
class Button : public ComponentOf<Button> {
 public:
  void Press() const {
    if (onClick) {
      onClick();
    }
  }

  // The name the input script and the state dump use for this control.
  std::string control;
  Drawn<bool> interactable = true;
  std::function<void()> onClick;
  Drawn<Size> size = Size{1, 1};
};

// An on/off state, drawn as a check box at the left end of its object's button (or image).
class Toggle : public ComponentOf<Toggle> {
 public:
  // Sets the state; a change calls the binding, as a player's press does.
  void SetIsOn(bool on) {
    if (isOn == on) {
      return;
    }
    isOn = on;
    if (onValueChanged) {
      onValueChanged(on);
    }
  }

  Drawn<bool> isOn = false;
  std::function<void(bool)> onValueChanged;
};

}  // namespace platform
