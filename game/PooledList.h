#pragma once
// A list borrowed from ListPool for one operation and given back at scope end,
// so the board's per-frame code does not allocate once warmed up.
#include <vector>

#include "framework/core/ListPool.h"

template <class T>
class PooledList {
 public:
  PooledList() : handle_(ListPool<T>::CreateArray()) {}
  ~PooledList() { ListPool<T>::DeleteArray(handle_); }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;

  std::vector<T>& operator*() { return *handle_; }
  std::vector<T>* operator->() { return handle_.get(); }

 private:
  typename ListPool<T>::Handle handle_;
};
