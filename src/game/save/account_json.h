#pragma once
// The account as JSON: members in declaration order, enumerations as integers, vectors as
// {x, y, z}. The save file and the game's state dump both use this shape.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/core/account.h"

// A member of the wrong type or out of range: the document is not an account.
struct account_format_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

nlohmann::ordered_json account_to_json(const ff_records::acc& account);

// Reads an account from any writer's JSON (any member order, whole numbers spelled as 12 or
// 12.0). A missing or null member keeps the value of `defaults`; the lists are then repaired
// against `defaults` (see account_repair.h). Each repair logs one information line, and so does
// each member no account has (a newer game's), which is left unread. A number past the ends of
// its type is read as that end, and is mended as the repair mends any number so far out.
// Throws account_format_error naming every member of the wrong type, and every number past the
// ends of its type that the repair does not mend.
ff_records::acc account_from_json(const nlohmann::ordered_json& document, const ff_records::acc& defaults);
