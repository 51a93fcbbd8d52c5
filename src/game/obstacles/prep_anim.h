#pragma once
// The receiver of the obstacle sprite part's animation events; it sits on the child "pr" of
// every obstacle. Its operations (freeze, flash, explosion, removal, the carrying alien) come
// with the hero's contacts.
#include "engine/component.h"

class prep_anim : public engine::ComponentOf<prep_anim> {};
