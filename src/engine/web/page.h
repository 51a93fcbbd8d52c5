#pragma once
// What the web page hands the game besides SDL's own events (web builds only).
namespace engine::web {

// The browser's back gesture or button: arrives at the next poll as the phone's back key.
void press_back();

}  // namespace engine::web
