#pragma once
// Session analytics: session lengths, 10- and 30-minute returns, returns per
// day. Created by the start-up and alive for the whole run.
// Placeholder: the session analytics fill it; until then its wake is recorded
// in the CallJournal as "SesionEventManager::Awake".
#include "framework/core/MonoSingleton.h"

class SesionEventManager : public GameFrameWork::MonoSingleton<SesionEventManager> {
 protected:
  void Init() override;
};
