#pragma once
// What the one button does (a press anywhere on the play area in one-button play, Space, a
// controller's A). Before the launch it works the launcher: a cannon aims (a sighted barrel at
// the launcher's best angle) with its power swinging, then fires; the slingshot's pouch is pulled
// back to full along the best angle and let go; the fuse barrel is lit. In flight it fires the
// gun. `hold`: the release fires a cannon (one-button play); otherwise a cannon aims at one press
// and fires at the next, as its two buttons do.
class ff;

void one_button_down(ff& c, bool hold);
void one_button_up(ff& c, bool hold);
