#pragma once
// The SDK callback core's component singletons: the same design as
// MonoSingleton, under a root object of their own, "ZQSDKMonoSingleton".
#include "framework/core/MonoSingleton.h"

namespace ZENQUIL::ZQSDKFramework {

struct SdkSingletonCopy {
  static constexpr const char* kRootName = "ZQSDKMonoSingleton";
};

template <class T>
using ZQSDKMonoSingleton = ZQGameFramework::Core::BasicMonoSingleton<T, SdkSingletonCopy>;

}  // namespace ZENQUIL::ZQSDKFramework
