#pragma once
// How assistive technology sees the main window. The oval keys are painted shapes, not
// widgets, so the frames that hold them report them as push buttons of their own, each with
// its name, its oval's place, and a press action that clicks it as the mouse does. A
// selection-only list is reported by its accessible name: Qt's own interface gives its
// current entry as its name on Linux.

namespace bazolit {

// installAccessibility: makes the interfaces above known to Qt; once per program, before the
// first window is read by assistive technology. Further calls do nothing.
void installAccessibility();

}  // namespace bazolit
