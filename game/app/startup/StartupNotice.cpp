#include "game/app/startup/StartupNotice.h"

#include "game/app/messages/MessageManager.h"
#include "game/app/shell/LoadingManager.h"

void StartupNotice::Update() {
  if (shown_) return;
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  MessageManager* m = MessageManager::InstanceAwake();
  if (!m) return;
  shown_ = true;
  m->ShowMessage(text_);
}
