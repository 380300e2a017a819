// Stand-in for a modeller header that the distribution's development package leaves out
// although its triangulation headers include it. Nothing here is called: it only has to
// declare what those headers name, with the same members, so that they compile.
#ifndef KV_NCOLLECTION_ALIASEDARRAY_STANDIN
#define KV_NCOLLECTION_ALIASEDARRAY_STANDIN

#include <Standard.hxx>
#include <Standard_TypeDef.hxx>

#include <utility>

// A typed view of a strided run of bytes: a base address, a step in bytes and a count, from which
// each element is found by offset. The constructors either leave the address null and record only
// the numbers, or take the address of a caller's object. The destructor is empty, so whatever the
// address points at stays the caller's to keep alive and release.
template <int MyAlignSize = 16>
class NCollection_AliasedArray {
 public:
  explicit NCollection_AliasedArray(Standard_Integer theStride)
      : myData(nullptr), myStride(theStride), mySize(0), myToDeallocate(false) {}
  NCollection_AliasedArray(Standard_Integer theStride, Standard_Integer theLength)
      : myData(nullptr), myStride(theStride), mySize(theLength), myToDeallocate(false) {}
  // Keeps the address of the first element, not a copy, and takes the step from sizeof(T).
  template <typename T>
  NCollection_AliasedArray(const T& theBegin, Standard_Integer theLength)
      : myData((Standard_Byte*)&theBegin),
        myStride((Standard_Integer)sizeof(T)),
        mySize(theLength),
        myToDeallocate(false) {}
  NCollection_AliasedArray(NCollection_AliasedArray&& theOther)
      : myData(theOther.myData),
        myStride(theOther.myStride),
        mySize(theOther.mySize),
        myToDeallocate(theOther.myToDeallocate) {
    // The source ends up empty, but keeps its stride.
    theOther.myData = nullptr;
    theOther.mySize = 0;
    theOther.myToDeallocate = false;
  }
  ~NCollection_AliasedArray() {}

  Standard_Integer Length() const { return mySize; }
  Standard_Integer Size() const { return mySize; }
  Standard_Boolean IsEmpty() const { return mySize == 0; }
  Standard_Integer Stride() const { return myStride; }

  template <typename T>
  const T& Value(Standard_Integer theIndex) const {
    // The step counts bytes, not elements: with stride 12, index 2 reads at byte 24. The index
    // must lie in 0 to Length() - 1 and T must be what is stored there.
    return *(const T*)(myData + myStride * theIndex);
  }
  template <typename T>
  T& ChangeValue(Standard_Integer theIndex) {
    return *(T*)(myData + myStride * theIndex);
  }

  NCollection_AliasedArray& Move(NCollection_AliasedArray& theOther) {
    // A swap, so the former contents go to theOther.
    if (&theOther != this) {
      std::swap(myData, theOther.myData);
      std::swap(myStride, theOther.myStride);
      std::swap(mySize, theOther.mySize);
      std::swap(myToDeallocate, theOther.myToDeallocate);
    }
    return *this;
  }

 protected:
  Standard_Byte* myData;
  Standard_Integer myStride;
  Standard_Integer mySize;
  Standard_Boolean myToDeallocate;
};

#endif
