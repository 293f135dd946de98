/*
 * Forwards messages unchanged to the engine's log; an alert becomes a warning.
 */
#include "game/app/shell/LogGame.h"

#include "engine/core/Log.h"

void LogGame::Log(std::string_view text) { engine::Log::Info(text); }
void LogGame::Error(std::string_view text) { engine::Log::Error(text); }
void LogGame::Alert(std::string_view text) { engine::Log::Warning(text); }
