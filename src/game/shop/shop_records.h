#pragma once
// The shop's fields of `ff`: its panels and the menus it returns to.
#include "engine/handle.h"

struct shop_records {
    engine::ObjRef paus_menu;  // scene: the pause menu panel
};
