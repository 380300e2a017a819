#pragma once
// The platform's growable array. It keeps a logical length (the elements in use) and a
// physical length (the elements allocated). A new array allocates nothing; when an append
// finds it full, the physical length grows by the grow length (8 unless set), or to what is
// needed when that is more. Copies copy the elements. Elements are copied by assignment, so
// T needs a default constructor and copy assignment.
#include <cassert>

template <class T>
class AcArray {
 public:
  explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8)
      : mGrowLength(initGrowLength > 0 ? initGrowLength : 1) {
    if (initPhysicalLength > 0) {
      mArray = new T[initPhysicalLength]();
      mPhysicalLength = initPhysicalLength;
    }
  }
  AcArray(const AcArray& other) : mGrowLength(other.mGrowLength) { copyFrom(other); }
  AcArray(AcArray&& other) noexcept
      : mArray(other.mArray),
        mPhysicalLength(other.mPhysicalLength),
        mLogicalLength(other.mLogicalLength),
        mGrowLength(other.mGrowLength) {
    other.mArray = nullptr;
    other.mPhysicalLength = 0;
    other.mLogicalLength = 0;
  }
  ~AcArray() { delete[] mArray; }

  AcArray& operator=(const AcArray& other) {
    if (this != &other) {
      if (mPhysicalLength < other.mLogicalLength) {
        delete[] mArray;
        mArray = nullptr;
        mPhysicalLength = 0;
        mLogicalLength = 0;
        copyFrom(other);
      } else {
        for (int i = 0; i < other.mLogicalLength; ++i) mArray[i] = other.mArray[i];
        mLogicalLength = other.mLogicalLength;
      }
    }
    return *this;
  }
  AcArray& operator=(AcArray&& other) noexcept {
    if (this != &other) {
      delete[] mArray;
      mArray = other.mArray;
      mPhysicalLength = other.mPhysicalLength;
      mLogicalLength = other.mLogicalLength;
      mGrowLength = other.mGrowLength;
      other.mArray = nullptr;
      other.mPhysicalLength = 0;
      other.mLogicalLength = 0;
    }
    return *this;
  }
  bool operator==(const AcArray& other) const {
    if (mLogicalLength != other.mLogicalLength) return false;
    for (int i = 0; i < mLogicalLength; ++i)
      if (!(mArray[i] == other.mArray[i])) return false;
    return true;
  }
  bool operator!=(const AcArray& other) const { return !(*this == other); }

  T& operator[](int index) {
    assert(isValid(index));
    return mArray[index];
  }
  const T& operator[](int index) const {
    assert(isValid(index));
    return mArray[index];
  }
  T& at(int index) {
    assert(isValid(index));
    return mArray[index];
  }
  const T& at(int index) const {
    assert(isValid(index));
    return mArray[index];
  }
  T& first() {
    assert(mLogicalLength > 0);
    return mArray[0];
  }
  const T& first() const {
    assert(mLogicalLength > 0);
    return mArray[0];
  }
  T& last() {
    assert(mLogicalLength > 0);
    return mArray[mLogicalLength - 1];
  }
  const T& last() const {
    assert(mLogicalLength > 0);
    return mArray[mLogicalLength - 1];
  }
  T* asArrayPtr() { return mArray; }
  const T* asArrayPtr() const { return mArray; }

  AcArray& setAt(int index, const T& value) {
    if (isValid(index)) mArray[index] = value;
    return *this;
  }
  AcArray& setAll(const T& value) {
    for (int i = 0; i < mLogicalLength; ++i) mArray[i] = value;
    return *this;
  }

  // The index of the new element.
  int append(const T& value) {
    if (mLogicalLength >= mPhysicalLength) {
      T copy = value;  // value may be an element of this array
      growFor(mLogicalLength + 1);
      mArray[mLogicalLength] = copy;
    } else {
      mArray[mLogicalLength] = value;
    }
    return mLogicalLength++;
  }
  AcArray& append(const AcArray& other) {
    const int count = other.mLogicalLength;
    if (mLogicalLength + count > mPhysicalLength) {
      if (&other == this) {
        AcArray copy(other);
        return append(copy);
      }
      growFor(mLogicalLength + count);
    }
    for (int i = 0; i < count; ++i) mArray[mLogicalLength + i] = other.mArray[i];
    mLogicalLength += count;
    return *this;
  }
  // index 0 .. length(); anything else changes nothing.
  AcArray& insertAt(int index, const T& value) {
    if (index < 0 || index > mLogicalLength) return *this;
    T copy = value;
    if (mLogicalLength >= mPhysicalLength) growFor(mLogicalLength + 1);
    for (int i = mLogicalLength; i > index; --i) mArray[i] = mArray[i - 1];
    mArray[index] = copy;
    ++mLogicalLength;
    return *this;
  }
  // Removing keeps the physical length. An index out of range changes nothing.
  AcArray& removeAt(int index) {
    if (!isValid(index)) return *this;
    for (int i = index; i + 1 < mLogicalLength; ++i) mArray[i] = mArray[i + 1];
    --mLogicalLength;
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() {
    if (mLogicalLength > 0) --mLogicalLength;
    return *this;
  }
  // Removes the first element equal to value at or after start.
  bool remove(const T& value, int start = 0) {
    int index = 0;
    if (!find(value, index, start)) return false;
    removeAt(index);
    return true;
  }
  // Removes the elements startIndex .. endIndex, both included.
  AcArray& removeSubArray(int startIndex, int endIndex) {
    if (startIndex < 0) startIndex = 0;
    if (endIndex >= mLogicalLength) endIndex = mLogicalLength - 1;
    if (startIndex > endIndex) return *this;
    const int count = endIndex - startIndex + 1;
    for (int i = startIndex; i + count < mLogicalLength; ++i) mArray[i] = mArray[i + count];
    mLogicalLength -= count;
    return *this;
  }
  AcArray& removeAll() {
    mLogicalLength = 0;
    return *this;
  }

  bool contains(const T& value, int start = 0) const {
    int index = 0;
    return find(value, index, start);
  }
  bool find(const T& value, int& foundAt, int start = 0) const {
    for (int i = start < 0 ? 0 : start; i < mLogicalLength; ++i) {
      if (mArray[i] == value) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }

  int length() const { return mLogicalLength; }
  int logicalLength() const { return mLogicalLength; }
  int physicalLength() const { return mPhysicalLength; }
  bool isEmpty() const { return mLogicalLength == 0; }
  int growLength() const { return mGrowLength; }
  AcArray& setGrowLength(int length) {
    if (length > 0) mGrowLength = length;
    return *this;
  }
  // Growing the logical length past the physical one allocates exactly what is needed.
  // Elements newly allocated are value-initialised (0 for numbers); growing within the
  // physical length shows what the slots last held.
  AcArray& setLogicalLength(int length) {
    if (length < 0) length = 0;
    if (length > mPhysicalLength) setPhysicalLength(length);
    mLogicalLength = length;
    return *this;
  }
  // Shrinking below the logical length drops the elements past it.
  AcArray& setPhysicalLength(int length) {
    if (length < 0) length = 0;
    if (length == mPhysicalLength) return *this;
    T* array = length > 0 ? new T[length]() : nullptr;
    const int kept = mLogicalLength < length ? mLogicalLength : length;
    for (int i = 0; i < kept; ++i) array[i] = mArray[i];
    delete[] mArray;
    mArray = array;
    mPhysicalLength = length;
    mLogicalLength = kept;
    return *this;
  }

  AcArray& reverse() {
    for (int i = 0, j = mLogicalLength - 1; i < j; ++i, --j) swap(i, j);
    return *this;
  }
  AcArray& swap(int i1, int i2) {
    if (isValid(i1) && isValid(i2) && i1 != i2) {
      T t = mArray[i1];
      mArray[i1] = mArray[i2];
      mArray[i2] = t;
    }
    return *this;
  }

  bool isValid(int index) const { return index >= 0 && index < mLogicalLength; }

 private:
  void growFor(int needed) {
    int length = mPhysicalLength + mGrowLength;
    if (length < needed) length = needed;
    setPhysicalLength(length);
  }
  void copyFrom(const AcArray& other) {
    if (other.mPhysicalLength > 0) {
      mArray = new T[other.mPhysicalLength]();
      mPhysicalLength = other.mPhysicalLength;
      for (int i = 0; i < other.mLogicalLength; ++i) mArray[i] = other.mArray[i];
    }
    mLogicalLength = other.mLogicalLength;
  }

  T* mArray = nullptr;
  int mPhysicalLength = 0;
  int mLogicalLength = 0;
  int mGrowLength = 8;
};
