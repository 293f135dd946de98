/*
 * Starts loading the scene named by sceneID when the component starts.
 */
#include "game/app/GameInstance.h"

#include "game/app/LoadingManagerExtension.h"

void GameInstance::Start() { LoadingManagerExtension::ExecuteLoading(this, SceneEnums::GetSceneString(sceneID)); }
