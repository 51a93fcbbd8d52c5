#pragma once
// Small helpers the game's tests share.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// The file's bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the object is there and on the screen: shown, and every panel it is inside shown too.
inline bool shown(const engine::ObjRef& o) { return o && o->active(); }
