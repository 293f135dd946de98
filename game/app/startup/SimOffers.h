#pragma once
// What the shop offers for coins and diamonds right now, as the simulated player weighs it: every
// cat level made so far with its buy and upgrade prices (counts and equipment discounts applied),
// its earning after upgrades and its currency. Added to the state snapshot as "offers" while a
// simulation runs; the panels show one page of this at a time.
#include <nlohmann/json.hpp>

// The state section's filler; once per process.
void AddSimOffersSection();
// The section for the saved record and content as they stand.
nlohmann::json SimOffers();

// A member of a snapshot's object, or an empty object when the section is missing or null (a
// manager not built yet), so that a look at it never throws.
const nlohmann::json& SimAt(const nlohmann::json& object, const char* key);

// An amount of the snapshot ({"mantissa", "unit"}) as log10, -1 for nothing.
double SimLog10(const nlohmann::json& money);
