#include "game/core/Version.h"
