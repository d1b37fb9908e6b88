#pragma once
// The SDK callback core's main-thread queue: the framework's locked-list
// queue design with an instance, locks and id counter of its own. Every
// native answer is handed to it with a delay of 0 and runs in its next
// per-frame step on the main thread.
#include "framework/core/LockedLoom.h"
#include "framework/core/ZQSDKMonoSingleton.h"

namespace ZENQUIL::ZQSDKFramework {

class ZQSDKLoom : public ZQGameFramework::Core::LockedLoom<ZQSDKLoom, ZQSDKMonoSingleton> {};

}  // namespace ZENQUIL::ZQSDKFramework
