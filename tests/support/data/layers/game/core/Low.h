#pragma once
// Low reaches up to the board: the check must name this line.
#include <vector>
#include "game/board/High.h"
