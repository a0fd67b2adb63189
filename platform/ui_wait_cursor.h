// The wait cursor's bookkeeping, shared by the application and the modal
// dialogs and message boxes of both user-interface layers.
#pragma once

// While the wait cursor is up, a modal dialog or a message box of the
// layer runs with the ordinary cursor, and the wait cursor comes back
// when it closes.
class WaitCursorLift {
 public:
  WaitCursorLift();
  ~WaitCursorLift();
  WaitCursorLift(const WaitCursorLift&) = delete;
  WaitCursorLift& operator=(const WaitCursorLift&) = delete;

 private:
  int lifted_;  // how deep the wait cursor was when the lift began
};
