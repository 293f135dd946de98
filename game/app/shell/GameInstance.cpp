/*
 * Resolves the configured scene identifier to its name and starts the load.
 */
#include "game/app/shell/GameInstance.h"

#include "game/app/shell/LoadingManagerExtension.h"

void GameInstance::Start() { LoadingManagerExtension::ExecuteLoading(this, SceneEnums::GetSceneString(sceneID)); }
