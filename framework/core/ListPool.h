#pragma once
// Pooled lists, one pool per element type (see ContainerPool).
#include <vector>

#include "framework/core/ContainerPool.h"

template <class T>
using ListPool = ContainerPool<std::vector<T>>;
