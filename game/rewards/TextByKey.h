#pragma once
// The interface text under a key's name, for texts that authored content names by key (the free
// pack's caption, a time jump's description); null when no key has that name.
#include <string>
#include <string_view>

const std::string* TextByKey(std::string_view key);
