#pragma once
// The adverts' fields of `ff`.

struct ads_records {};
