#pragma once
// Static pools of cleared containers for the per-frame board code: take one
// for the duration of an operation, give it back at its end. After warm-up
// neither call allocates. Main thread only (no lock).
//
//   auto cells = ListPool<int>::CreateArray();
//   cells->push_back(3);
//   ListPool<int>::DeleteArray(cells);
//
// Containers are shared handles, so one given out stays valid for as long as
// the caller holds it; the pool recognises its own by identity, never by content.
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/StaticResets.h"

template <class Container>
class ContainerPool {
 public:
  using Handle = std::shared_ptr<Container>;

  ContainerPool() = delete;

  // Every container the pool has made, in creation order, and beside each
  // whether it is handed out. The two lists always have the same length; if
  // they do not, the pool stops pooling rather than guess.
  inline static std::vector<Handle> mListObjects;
  inline static std::vector<bool> mListBools;

  // A cleared container: the first free one, or a new one.
  static Handle CreateArray() {
    RegisterReset();
    if (mListObjects.size() != mListBools.size()) return std::make_shared<Container>();
    for (size_t i = 0; i < mListBools.size(); ++i) {
      if (mListBools[i]) continue;
      Handle found = mListObjects[i];
      if (!found) break;
      size_t first = static_cast<size_t>(std::find(mListObjects.begin(), mListObjects.end(), found) - mListObjects.begin());
      mListBools[first] = true;
      found->clear();
      return found;
    }
    auto made = std::make_shared<Container>();
    mListObjects.push_back(made);
    mListBools.push_back(true);
    made->clear();
    return made;
  }

  // Gives a container back (cleared). One the pool did not make is ignored.
  static void DeleteArray(const Handle& array) {
    if (!array || mListObjects.size() != mListBools.size()) return;
    for (size_t i = 0; i < mListObjects.size(); ++i) {
      if (mListObjects[i] != array) continue;
      array->clear();
      mListBools[i] = false;
      return;
    }
  }

 private:
  static void RegisterReset() {
    static const bool registered = [] {
      engine::StaticResets::Register(std::string("ContainerPool:") + typeid(Container).name(), [] {
        mListObjects.clear();
        mListBools.clear();
      });
      return true;
    }();
    (void)registered;
  }
};
