#pragma once
// CArray: a growing array of values. An index outside the array throws std::out_of_range
// rather than touching memory it does not own.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "mfc/afxwin.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(v_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return v_.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // growBy is the platform's allocation hint; the vector grows as it needs.
  void SetSize(INT_PTR size, INT_PTR growBy = -1) {
    (void)growBy;
    if (size < 0) throw std::out_of_range("CArray size below 0");
    v_.resize(static_cast<std::size_t>(size));
  }
  void RemoveAll() { v_.clear(); }
  void FreeExtra() { v_.shrink_to_fit(); }
  const TYPE& GetAt(INT_PTR i) const { return v_.at(at(i)); }
  TYPE& ElementAt(INT_PTR i) { return v_.at(at(i)); }
  void SetAt(INT_PTR i, ARG_TYPE e) { v_.at(at(i)) = e; }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return ElementAt(i); }
  const TYPE* GetData() const { return v_.data(); }
  TYPE* GetData() { return v_.data(); }
  // Grows the array to hold index i.
  void SetAtGrow(INT_PTR i, ARG_TYPE e) {
    if (i < 0) throw std::out_of_range("CArray index below 0");
    if (static_cast<std::size_t>(i) >= v_.size()) v_.resize(static_cast<std::size_t>(i) + 1);
    v_[static_cast<std::size_t>(i)] = e;
  }
  INT_PTR Add(ARG_TYPE e) {
    v_.push_back(e);
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& o) {
    INT_PTR first = GetSize();
    v_.insert(v_.end(), o.v_.begin(), o.v_.end());
    return first;
  }
  void Copy(const CArray& o) { v_ = o.v_; }
  // Inserting at the end or past it grows the array, as the platform's does.
  void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR count = 1) {
    if (i < 0 || count < 0) throw std::out_of_range("CArray index below 0");
    if (static_cast<std::size_t>(i) > v_.size()) v_.resize(static_cast<std::size_t>(i));
    v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::size_t>(count), e);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count < 0 || static_cast<std::size_t>(i + count) > v_.size())
      throw std::out_of_range("CArray range outside the array");
    v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(i),
             v_.begin() + static_cast<std::ptrdiff_t>(i + count));
  }

 private:
  static std::size_t at(INT_PTR i) {
    if (i < 0) throw std::out_of_range("CArray index below 0");
    return static_cast<std::size_t>(i);
  }
  std::vector<TYPE> v_;
};
