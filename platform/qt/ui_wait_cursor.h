// The wait cursor's bookkeeping, shared by the application and the modal
// dialogs of the layer.
#pragma once

// Takes the wait cursor away while a modal dialog runs, and puts it back
// when the dialog is done.
class WaitCursorLift {
 public:
  WaitCursorLift();
  ~WaitCursorLift();
  WaitCursorLift(const WaitCursorLift&) = delete;
  WaitCursorLift& operator=(const WaitCursorLift&) = delete;

 private:
  int lifted_;
};
