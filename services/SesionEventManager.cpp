#include "services/SesionEventManager.h"

#include "services/CallJournal.h"

void SesionEventManager::Init() { CallJournal::Record("SesionEventManager::Awake"); }
