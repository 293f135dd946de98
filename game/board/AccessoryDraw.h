#pragma once
// The accessory a new cat gets: a quarter of new cats get a hat, and independently a quarter get
// glasses, drawn uniformly from the content's tables.
enum class AccessoryKind { Hat, Glasses };

// An accessory id, or -1 for none.
int DrawAccessory(AccessoryKind kind);
