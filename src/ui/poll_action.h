// The action codes of the polled components (the menu bar and the pick
// list): the caller says what to do, the component answers kPollActive while
// the user is still at it and kPollDone once Enter or Esc was given.
#pragma once

namespace lm {

enum PollAction : int {
  kPollModal = 0,   // poll until Enter or Esc, then close
  kPollStart = 1,   // save what is covered, draw, begin
  kPollResume = 2,  // go on after the caller's command, already drawn
  kPollActive = 3,  // still active: call again unchanged
  kPollDone = 4,    // Enter or Esc was given
  kPollClose = 5,   // put back what was covered
};

}  // namespace lm
