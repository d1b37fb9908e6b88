#pragma once
// The native A/B-test bridge's receiver: A/B groups and their merged report.
// Created at start and alive for the whole run.
// Placeholder: the analytics channels fill it; until then its creation is
// recorded in the CallJournal as "ZQSABTestHelper::Init".
#include "framework/core/MonoSingleton.h"

class ZQSABTestHelper : public ZQGameFramework::Core::MonoSingleton<ZQSABTestHelper> {
 protected:
  void Init() override;
};
