#pragma once
// The library's singly linked list of owned element copies. Positions are 0-based. The list
// keeps its tail and the node last reached by index, so appending and reading by rising index
// (the way regeneration walks vertex lists) cost constant time, not a walk from the head. A list
// of plain values (trivially copyable) keeps the nodes it clears or removes, elements and all,
// and fills them again: a member's view lists are cleared and rebuilt at every regeneration.
// Other modules instantiate it for their own element
// types; an element type needs a default constructor, operator=, and the four filing members
// dwgOutFields(AcDbDwgFiler*), dwgInFields(AcDbDwgFiler*), dxfOutFields(AcDbDxfFiler*) and
// dxfInFields(AcDbDxfFiler*).
#include <cassert>
#include <type_traits>

#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGeVoidPointerArray.h"

class KvVector;

// One node: owns its element.
template <class T>
struct Node {
  explicit Node(T* e) : element(e), next(nullptr) {}
  ~Node() { delete element; }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  T* element;
  Node* next;
};

template <class T>
class KvObjectArray {
 public:
  KvObjectArray() : head(nullptr), count(0) {}
  KvObjectArray(const KvObjectArray& src) : head(nullptr), count(0) { *this = src; }
  KvObjectArray& operator=(const KvObjectArray& src);

  // Base records: the count, then each element's record. Derived lists file their own.
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual ~KvObjectArray() {
    Clear();
    freeSpare();
  }

  int append(const T& element);
  int append(const KvObjectArray& list);
  // The copy gets position pos; pos at or past the end appends. Negative positions are
  // outside the contract.
  int AddAt(const T& element, int pos);
  int AddAt(const KvObjectArray& list, int pos);
  // Nothing happens for a position at or past the end.
  void removeAt(int pos);
  // 0, with nothing changed, when either position is missing.
  int swap(int i, int j);

  // Callers keep i below length(). Past the end this asserts in debug builds; otherwise it
  // answers a default element that belongs to no list (what is written to it is lost).
  // getNode is the checked form.
  T& operator[](int i) const;
  T& first() const { return (*this)[0]; }
  T& last() const { return (*this)[count - 1]; }

  // Null past the end.
  const Node<T>* getNode(int i) const { return i < 0 ? nullptr : accessNode(i); }
  const Node<T>* nextNode(const Node<T>* node) const { return node ? node->next : nullptr; }
  int length() const { return count; }
  int IsEmpty() const { return count == 0 ? 1 : 0; }
  void Clear();

 protected:
  // A new heap copy of an element, as every insertion and reader makes it.
  static T* copyOf(const T& src) {
    T* copy = new T();
    *copy = src;
    return copy;
  }
  // Links a node at the tail.
  void appendNode(Node<T>* node);
  // Links a node after tail (null: at the list's tail) and makes it the tail, so that readers
  // append in constant time.
  void linkAfter(Node<T>*& tail, Node<T>* node);

  Node<T>* head;
  Adesk::Int32 count;

 private:
  static constexpr bool kKeepsNodes = std::is_trivially_copyable_v<T>;
  Node<T>* accessNode(int i) const;
  // Any change of the chain forgets the node last reached by index.
  void forgetCursor() const { cursorAt = endCursorAt = -1; }
  // A node holding a copy of src: a kept one when there is one, else a new one.
  Node<T>* makeNode(const T& src);
  // Keeps or deletes a node taken out of the chain.
  void release(Node<T>* node);
  void freeSpare();

  Node<T>* tailNode = nullptr;
  mutable Node<T>* cursor = nullptr;
  mutable int cursorAt = -1;
  // The node last reached next to the tail: lists whose last nodes are read after every
  // change (a view's axes) keep it while reads nearer the head move the cursor back.
  mutable Node<T>* endCursor = nullptr;
  mutable int endCursorAt = -1;
  // Nodes out of the chain, kept for the next insertions.
  Node<T>* spare = nullptr;
};

// 1 when some other vector of the list touches vector i's start and some other touches its end
// (3D distance below 0.01), else 0.
KVOBJECTS18_API int isLinkedAtBothEnds(const KvObjectArray<KvVector>& list, int i);
// Deletes every vertex list whose pointer the array holds; the array keeps its entries.
KVOBJECTS18_API void FreeContornos(AcGeVoidPointerArray& contornos);
// The id-array record: Int32 count, then each id as a soft pointer.
KVOBJECTS18_API Acad::ErrorStatus dwgOutIdArray(const AcDbObjectIdArray& ids, AcDbDwgFiler* filer);
// Stops at the first failing read with its status (the ids read so far stay); a negative
// count is refused with eInvalidInput. The array grows with each id actually read, so a
// hostile count allocates nothing.
KVOBJECTS18_API Acad::ErrorStatus dwgInIdArray(AcDbObjectIdArray& ids, AcDbDwgFiler* filer);

// ---------------------------------------------------------------------------------------------

template <class T>
KvObjectArray<T>& KvObjectArray<T>::operator=(const KvObjectArray& src) {
  if (this == &src) return *this;
  Clear();
  Node<T>* tail = nullptr;
  for (const Node<T>* n = src.head; n != nullptr; n = n->next)
    linkAfter(tail, makeNode(*n->element));
  return *this;
}

template <class T>
Node<T>* KvObjectArray<T>::makeNode(const T& src) {
  if constexpr (kKeepsNodes) {
    if (spare != nullptr) {
      Node<T>* node = spare;
      spare = node->next;
      node->next = nullptr;
      *node->element = src;
      return node;
    }
  }
  return new Node<T>(copyOf(src));
}

template <class T>
void KvObjectArray<T>::release(Node<T>* node) {
  if constexpr (kKeepsNodes) {
    node->next = spare;
    spare = node;
  } else {
    delete node;
  }
}

template <class T>
void KvObjectArray<T>::freeSpare() {
  while (spare != nullptr) {
    Node<T>* next = spare->next;
    delete spare;
    spare = next;
  }
}

template <class T>
void KvObjectArray<T>::appendNode(Node<T>* node) {
  if (head == nullptr) {
    head = node;
  } else {
    tailNode->next = node;
  }
  tailNode = node;
  ++count;
}

template <class T>
void KvObjectArray<T>::linkAfter(Node<T>*& tail, Node<T>* node) {
  if (tail == nullptr) {
    appendNode(node);
  } else {
    tail->next = node;
    ++count;
    if (tailNode == tail) tailNode = node;
  }
  tail = node;
}

template <class T>
Node<T>* KvObjectArray<T>::accessNode(int i) const {
  if (i == count - 1) return tailNode;
  Node<T>* n = head;
  int steps = 0;
  if (cursorAt >= 0 && cursorAt <= i) n = cursor, steps = cursorAt;
  if (endCursorAt > steps && endCursorAt <= i) n = endCursor, steps = endCursorAt;
  for (; n != nullptr && steps < i; ++steps) n = n->next;
  if (n != nullptr) {
    cursor = n, cursorAt = i;
    if (i >= count - 2) endCursor = n, endCursorAt = i;
  }
  return n;
}

template <class T>
void KvObjectArray<T>::Clear() {
  Node<T>* n = head;
  while (n != nullptr) {
    Node<T>* next = n->next;
    release(n);
    n = next;
  }
  head = nullptr;
  tailNode = nullptr;
  count = 0;
  forgetCursor();
}

template <class T>
int KvObjectArray<T>::append(const T& element) {
  appendNode(makeNode(element));
  return 1;
}

template <class T>
int KvObjectArray<T>::append(const KvObjectArray& list) {
  if (&list == this) {
    // Walking the list while it grows would never end.
    const KvObjectArray copy(list);
    return append(copy);
  }
  if (count == 0) {
    *this = list;
    return 1;
  }
  Node<T>* tail = nullptr;
  for (const Node<T>* n = list.head; n != nullptr; n = n->next)
    linkAfter(tail, makeNode(*n->element));
  return 1;
}

template <class T>
int KvObjectArray<T>::AddAt(const T& element, int pos) {
  if (pos >= count || head == nullptr) return append(element);
  Node<T>* node = makeNode(element);
  if (pos <= 0) {
    node->next = head;
    head = node;
  } else {
    Node<T>* before = accessNode(pos - 1);
    node->next = before->next;
    before->next = node;
  }
  ++count;
  forgetCursor();
  return 1;
}

template <class T>
int KvObjectArray<T>::AddAt(const KvObjectArray& list, int pos) {
  if (pos >= count) return append(list);
  if (list.head == nullptr) return 1;
  // Copies chained first, then spliced in.
  Node<T>* first = nullptr;
  Node<T>* tail = nullptr;
  for (const Node<T>* n = list.head; n != nullptr; n = n->next) {
    Node<T>* copy = makeNode(*n->element);
    if (first == nullptr)
      first = copy;
    else
      tail->next = copy;
    tail = copy;
  }
  if (pos <= 0) {
    tail->next = head;
    head = first;
    if (tailNode == nullptr) tailNode = tail;
  } else {
    Node<T>* before = accessNode(pos - 1);
    tail->next = before->next;
    before->next = first;
  }
  count += list.count;
  forgetCursor();
  return 1;
}

template <class T>
void KvObjectArray<T>::removeAt(int pos) {
  if (pos < 0 || pos >= count || head == nullptr) return;
  Node<T>* removed;
  if (pos == 0) {
    removed = head;
    head = head->next;
  } else {
    Node<T>* before = accessNode(pos - 1);
    if (before == nullptr || before->next == nullptr) return;
    removed = before->next;
    before->next = removed->next;
    if (removed == tailNode) tailNode = before;
  }
  if (head == nullptr) tailNode = nullptr;
  release(removed);
  --count;
  forgetCursor();
}

template <class T>
int KvObjectArray<T>::swap(int i, int j) {
  if (i < 0 || j < 0) return 0;
  Node<T>* a = accessNode(i);
  Node<T>* b = accessNode(j);
  if (a == nullptr || b == nullptr) return 0;
  T* t = a->element;
  a->element = b->element;
  b->element = t;
  return 1;
}

template <class T>
T& KvObjectArray<T>::operator[](int i) const {
  Node<T>* n = i < 0 ? nullptr : accessNode(i);
  assert(n != nullptr && "KvObjectArray index past the end");
  if (n == nullptr) {
    // Reset on every miss, so a stray write never shows up in a later read.
    static T nowhere;
    nowhere = T();
    return nowhere;
  }
  return *n->element;
}

template <class T>
Acad::ErrorStatus KvObjectArray<T>::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt32(count);
  for (const Node<T>* n = head; n != nullptr; n = n->next) n->element->dwgOutFields(filer);
  return filer->filerStatus();
}

template <class T>
Acad::ErrorStatus KvObjectArray<T>::dwgInFields(AcDbDwgFiler* filer) {
  Clear();
  Adesk::Int32 n = 0;
  Acad::ErrorStatus es = filer->readInt32(&n);
  if (es != Acad::eOk) return es;
  if (n < 0) return Acad::eInvalidInput;
  Node<T>* tail = nullptr;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    T* element = new T();
    es = element->dwgInFields(filer);
    if (es == Acad::eOk) es = filer->filerStatus();
    if (es != Acad::eOk) {
      delete element;
      return es;
    }
    linkAfter(tail, new Node<T>(element));
  }
  return Acad::eOk;
}

template <class T>
Acad::ErrorStatus KvObjectArray<T>::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeInt32(AcDb::kDxfInt32, count);
  for (const Node<T>* n = head; n != nullptr; n = n->next) n->element->dxfOutFields(filer);
  return filer->filerStatus();
}

template <class T>
Acad::ErrorStatus KvObjectArray<T>::dxfInFields(AcDbDxfFiler* filer) {
  Clear();
  resbuf rb;
  Acad::ErrorStatus es = filer->readItem(&rb);
  if (es != Acad::eOk) return Acad::eMissingDxfField;
  if (rb.restype != AcDb::kDxfInt32) {
    filer->pushBackItem();
    return Acad::eMissingDxfField;
  }
  const Adesk::Int32 n = rb.resval.rlong;
  if (n < 0) return Acad::eInvalidInput;
  Node<T>* tail = nullptr;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    T* element = new T();
    es = element->dxfInFields(filer);
    if (es == Acad::eOk) es = filer->filerStatus();
    if (es != Acad::eOk) {
      delete element;
      return es;
    }
    linkAfter(tail, new Node<T>(element));
  }
  return filer->filerStatus();
}
