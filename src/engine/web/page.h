#pragma once
// What the web page hands the game besides SDL's own events (web builds only).
namespace engine::web {

// The browser's back gesture or button: arrives at the next poll as the phone's back key.
void press_back();

// Whether the player has touched, clicked or pressed a key in the page yet: until then the
// browser lets it make no sound. True where the browser cannot say.
bool page_touched();

}  // namespace engine::web
