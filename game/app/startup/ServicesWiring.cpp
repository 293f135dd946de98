/*
 * Offers the service manager on the same game object as the target for sharing while this
 * component lives, and does nothing if that object has none.
 */
#include "game/app/startup/ServicesWiring.h"

#include "engine/core/GameObject.h"
#include "game/services/ServiceManager.h"
#include "game/services/SocialShare.h"

void ServicesWiring::Awake() {
  if (ServiceManager* s = gameObject().GetComponent<ServiceManager>()) SocialShareLink::Install(*s);
}

void ServicesWiring::OnDestroy() {
  if (ServiceManager* s = gameObject().GetComponent<ServiceManager>()) SocialShareLink::Remove(*s);
}
