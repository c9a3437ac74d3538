#pragma once

#include <cstdint>
#include <utility>

namespace platform {

// Everything the front end draws a frame from (an object's place, scale, activity and parent,
// its components, a widget's or sprite's look) counts a change here when it changes, so that a
// frame in which the count stayed the same is known to look as the last one without reading
// the scene. A widget's fields cannot reach their scene (a template's copy belongs to no object
// yet), so the count is the program's: a change in another scene costs only a redraw.
void NoticeDrawnChange();
[[nodiscard]] std::uint64_t DrawnChangeCount();

// A field that the front end draws from: assigning it a different value counts a change.
// It reads as its value; its members are read through `->` and changed only through a whole
// new value or `Edit()`, so that no change can slip past the count.
template <class T>
class Drawn {
 public:
  Drawn() = default;
  // Implicit, so that a field is declared, initialised and read as the plain value would be.
  Drawn(T value) : value_(std::move(value)) {}
  Drawn(const Drawn&) = default;

  Drawn& operator=(T value) {
    if (!(value_ == value)) {
      value_ = std::move(value);
      NoticeDrawnChange();
    }
    return *this;
  }
  // One field assigned from another counts the change too, as a plain copy would not.
  Drawn& operator=(const Drawn& other) { return *this = other.value_; }

  operator const T&() const { return value_; }
  [[nodiscard]] const T& value() const { return value_; }
  [[nodiscard]] const T* operator->() const { return &value_; }

  // Changes members of the value, as in `text.font.Edit()->bold = true;`: the edit is written
  // back, and a change counted, at the end of the statement.
  class Editing {
   public:
    explicit Editing(Drawn& drawn) : drawn_(&drawn), edited_(drawn.value_) {}
    Editing(const Editing&) = delete;
    Editing& operator=(const Editing&) = delete;
    ~Editing() { *drawn_ = std::move(edited_); }

    [[nodiscard]] T* operator->() { return &edited_; }

   private:
    Drawn* drawn_;
    T edited_;
  };
  [[nodiscard]] Editing Edit() { return Editing(*this); }

  friend bool operator==(const Drawn& drawn, const T& value) { return drawn.value_ == value; }

 private:
  T value_{};
};

}  // namespace platform
