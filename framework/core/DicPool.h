#pragma once
// Pooled dictionaries, one pool per key and value type (see ContainerPool).
#include <unordered_map>

#include "framework/core/ContainerPool.h"

template <class K, class V>
using DicPool = ContainerPool<std::unordered_map<K, V>>;
