#pragma once
#include "game/core/Low.h"
