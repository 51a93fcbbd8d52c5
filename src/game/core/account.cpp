/*
 * Builds catalogue entries and accounts from plain values; a field that a constructor is not given
 * keeps the default from its declaration.
 */
#include "game/core/account.h"

#include <utility>

using all_so = ff_records::all_so;
using acc = ff_records::acc;

// to_pul stays 0 even when max_pul is positive, so a new entry has no shots or charges in hand
// yet.
all_so::all_so(std::int32_t id, float pow, std::int32_t max_pul, std::int64_t price, equiping eqp, tip_item tip_Item)
    : id(id), price(price), eqp(eqp), pow(pow), max_pul(max_pul), tip_Item(tip_Item) {}

all_so::all_so(std::int32_t id, float power, bool pricel, engine::Vec3 in_pers, std::int64_t price, equiping eqp,
               float rot, tip_item tip_Item)
    : id(id), power(power), pricel(pricel), in_pers(in_pers), price(price), eqp(eqp), rot(rot), tip_Item(tip_Item) {}

all_so::all_so(std::int32_t id, std::int64_t price, equiping eqp, tip_item tip_Item)
    : id(id), price(price), eqp(eqp), tip_Item(tip_Item) {}

// Nothing here checks the lists: the caller must pass them in id order, since an id is also a
// position. record and rekl start at 0.
acc::acc(std::int64_t coin, std::int64_t diamond, std::vector<all_so> all_stuf, std::vector<all_so> all_weap,
         std::vector<all_so> all_canon, std::vector<all_so> all_pers)
    : coin(coin), diamond(diamond), all_stuf(std::move(all_stuf)), all_weap(std::move(all_weap)),
      all_canon(std::move(all_canon)), all_pers(std::move(all_pers)) {}
