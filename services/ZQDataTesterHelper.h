#pragma once
// The native data tester's receiver: remote A/B values and the analytics forwarders.
// Created at start and alive for the whole run.
// Placeholder: the analytics channels fill it; until then its creation is
// recorded in the CallJournal as "ZQDataTesterHelper::Init".
#include "framework/core/MonoSingleton.h"

class ZQDataTesterHelper : public ZQGameFramework::Core::MonoSingleton<ZQDataTesterHelper> {
 protected:
  void Init() override;
};
