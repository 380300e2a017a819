#pragma once
// What objects drew: a list of primitives in drawing order, each with the traits, selection
// marker and model transform in force when it was drawn. The record is the one source for
// pictures, picks and extents.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gi/AcGi.h"
#include "gi/GiExport.h"

namespace kvgi {

enum class PrimitiveKind : unsigned char {
  kPolyline,
  kPolygon,
  kCircle,
  kArc,
  kText,
  kShell,
  kMesh,
  kXline,
  kRay
};

struct Traits {
  AcCmEntityColor color;  // by layer until set
  AcGiFillType fillType = kAcGiFillNever;
  AcDbObjectId layer;
  AcDbObjectId linetype;
  double linetypeScale = 1.0;
  double thickness = 0.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
};

// How a text is set, apart from its place, height and string: shared by the texts of a
// drawing set alike (a list's hundreds of cells take one), since a drawing records hundreds
// of thousands of primitives.
struct KVGI_API TextLook {
  AcGeVector3d direction{1, 0, 0};  // unit, along the baseline
  AcGeVector3d up{0, 1, 0};         // unit
  double widthFactor = 1.0;
  double oblique = 0.0;
  double tracking = 1.0;
  bool underlined = false;
  bool overlined = false;
  std::wstring styleName;

  // Exactly alike, component for component (not within a tolerance: a shared look must not
  // move a text).
  bool sameAs(const TextLook& other) const;
  // The look of a text that set none.
  static const TextLook& plain();
};

// A vector most primitives leave empty, in one pointer: empty, it holds no block and takes a
// third of a vector's room. The operations the record's users need, as std::vector has them.
template <typename T>
class SparseVector {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SparseVector() = default;
  SparseVector(std::initializer_list<T> values) { *this = values; }
  SparseVector(const SparseVector& other) { *this = other; }
  SparseVector(SparseVector&& other) noexcept = default;
  SparseVector& operator=(const SparseVector& other) {
    if (this != &other)
      m_v = other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.m_v);
    return *this;
  }
  SparseVector& operator=(SparseVector&& other) noexcept = default;
  SparseVector& operator=(std::vector<T> values) {
    m_v = values.empty() ? nullptr : std::make_unique<std::vector<T>>(std::move(values));
    return *this;
  }
  SparseVector& operator=(std::initializer_list<T> values) {
    return *this = std::vector<T>(values);
  }

  size_t size() const { return m_v ? m_v->size() : 0; }
  bool empty() const { return !m_v || m_v->empty(); }
  T& operator[](size_t i) { return (*m_v)[i]; }
  const T& operator[](size_t i) const { return (*m_v)[i]; }
  T& front() { return m_v->front(); }
  const T& front() const { return m_v->front(); }
  T& back() { return m_v->back(); }
  const T& back() const { return m_v->back(); }
  T* data() { return m_v ? m_v->data() : nullptr; }
  const T* data() const { return m_v ? m_v->data() : nullptr; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }

  void push_back(const T& value) { own().push_back(value); }
  void pop_back() { m_v->pop_back(); }
  void resize(size_t n, const T& value = T()) {
    if (n || m_v) own().resize(n, value);
  }
  void reserve(size_t n) {
    if (n) own().reserve(n);
  }
  void clear() { m_v.reset(); }

  friend bool operator==(const SparseVector& a, const SparseVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const SparseVector& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T>& own() {
    if (!m_v) m_v = std::make_unique<std::vector<T>>();
    return *m_v;
  }
  std::unique_ptr<std::vector<T>> m_v;
};

// Geometry is in world coordinates (the model transform already applied). A drawing's
// record of its primitives is the host's largest structure: what a primitive owns on the
// heap stands first, so dropping a record reads the fewest cache lines of each, and small
// fields share the gaps.
struct Primitive {
  // Polyline, polygon (closed), pline (bulges, one per vertex), shell and mesh vertices,
  // xline (two points on it), ray (origin, a point it passes through).
  std::vector<AcGePoint3d> points;
  SparseVector<double> bulges;
  SparseVector<Adesk::Int32> faces;  // shell face list
  // Indices into Record::clips of the boundaries in force (outermost first).
  SparseVector<int> clips;
  // Text: the string, and how it is set (null for the plain look).
  std::wstring text;
  std::shared_ptr<const TextLook> look;

  PrimitiveKind kind = PrimitiveKind::kPolyline;
  bool closed = false;  // polyline
  bool raw = false;     // text: no control codes
  AcGiArcType arcType = kAcGiArcSimple;
  Traits traits;
  Adesk::LongPtr marker = 0;  // the selection marker in force; 0 when none was set
  AcDbObjectId owner;         // the object drawn at the top (what a pick answers)
  AcDbObjectId ownerLayer;    // the owner's own layer: frozen, it hides all the owner draws
  AcDbObjectId drawable;      // the innermost object drawing it (a nested draw)
  Adesk::UInt32 rows = 0, columns = 0;  // mesh

  // Circle and arc: counter-clockwise about normal from startVector (unit) through sweep.
  // Text: center is the position on the baseline.
  AcGePoint3d center;
  double radius = 0.0;
  AcGeVector3d normal{0, 0, 1};
  AcGeVector3d startVector{1, 0, 0};
  double sweep = 0.0;

  double height = 0.0;  // text, in world units
  const TextLook& textLook() const { return look ? *look : TextLook::plain(); }

  // True when the primitive is an area to fill (a polygon, shell or mesh, sector or chord
  // drawn with fill type always).
  bool isFilled() const {
    if (traits.fillType != kAcGiFillAlways) return false;
    switch (kind) {
      case PrimitiveKind::kPolygon:
      case PrimitiveKind::kShell:
      case PrimitiveKind::kMesh:
      case PrimitiveKind::kCircle:
        return true;
      case PrimitiveKind::kArc:
        return arcType != kAcGiArcSimple;
      default:
        return false;
    }
  }
};

// The primitives in drawing order, in blocks of many: a primitive keeps its address while
// others are added (the recorder fills the one it added last), and a record of hundreds of
// thousands costs one allocation a block, not one a primitive as a deque of such large
// elements would.
class KVGI_API PrimitiveList {
 public:
  template <bool kConst>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Primitive;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<kConst, const Primitive*, Primitive*>;
    using reference = std::conditional_t<kConst, const Primitive&, Primitive&>;
    using List = std::conditional_t<kConst, const PrimitiveList, PrimitiveList>;

    Iterator() = default;
    Iterator(List* list, size_t at) : m_list(list), m_at(at) {}
    operator Iterator<true>() const { return {m_list, m_at}; }  // NOLINT
    reference operator*() const { return (*m_list)[m_at]; }
    pointer operator->() const { return &(*m_list)[m_at]; }
    reference operator[](difference_type n) const { return (*m_list)[m_at + n]; }
    Iterator& operator++() { return ++m_at, *this; }
    Iterator operator++(int) { return {m_list, m_at++}; }
    Iterator& operator--() { return --m_at, *this; }
    Iterator operator--(int) { return {m_list, m_at--}; }
    Iterator& operator+=(difference_type n) { return m_at += n, *this; }
    Iterator& operator-=(difference_type n) { return m_at -= n, *this; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.m_at) - static_cast<difference_type>(b.m_at);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_at == b.m_at; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_at <=> b.m_at; }

   private:
    List* m_list = nullptr;
    size_t m_at = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using value_type = Primitive;

  PrimitiveList() = default;
  PrimitiveList(const PrimitiveList& other);
  PrimitiveList(PrimitiveList&& other) noexcept;
  PrimitiveList& operator=(const PrimitiveList& other);
  PrimitiveList& operator=(PrimitiveList&& other) noexcept;
  ~PrimitiveList();

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Primitive& operator[](size_t i) { return m_blocks[i / kBlock].get()[i % kBlock]; }
  const Primitive& operator[](size_t i) const { return m_blocks[i / kBlock].get()[i % kBlock]; }
  Primitive& at(size_t i);
  const Primitive& at(size_t i) const;
  Primitive& front() { return (*this)[0]; }
  const Primitive& front() const { return (*this)[0]; }
  Primitive& back() { return (*this)[m_size - 1]; }
  const Primitive& back() const { return (*this)[m_size - 1]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, m_size}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_size}; }

  Primitive& emplace_back() { return added(new (room()) Primitive()); }
  void push_back(const Primitive& p) { added(new (room()) Primitive(p)); }
  void push_back(Primitive&& p) { added(new (room()) Primitive(std::move(p))); }
  // Drops the primitives from the n-th on, or adds default ones up to n.
  void resize(size_t n);
  // Drops every primitive; the first block stays for the next drawing.
  void clear();

 private:
  static constexpr size_t kBlock = 128;
  struct BlockDeleter {
    void operator()(Primitive* block) const;
  };
  using Block = std::unique_ptr<Primitive, BlockDeleter>;
  // Raw room for the primitive at size(), in a block of its own.
  Primitive* room();
  Primitive& added(Primitive* p) { return ++m_size, *p; }
  void destroyFrom(size_t n);

  std::vector<Block> m_blocks;  // raw storage; primitives [0, m_size) are constructed
  size_t m_size = 0;
};

struct Extents3d {
  AcGePoint3d min, max;
  bool empty = true;
  void add(const AcGePoint3d& p) {
    if (empty) {
      min = max = p;
      empty = false;
      return;
    }
    for (unsigned i = 0; i < 3; ++i) {
      if (p[i] < min[i]) min[i] = p[i];
      if (p[i] > max[i]) max[i] = p[i];
    }
  }
  void add(const Extents3d& e) {
    if (!e.empty) {
      add(e.min);
      add(e.max);
    }
  }
};

struct Record {
  PrimitiveList primitives;
  // Clip boundaries as world polygons.
  std::vector<std::vector<AcGePoint3d>> clips;
  // Extents an owner declared for itself with setExtents.
  std::map<AcDbObjectId, Extents3d> declaredExtents;

  void clear() {
    primitives.clear();
    clips.clear();
    declaredExtents.clear();
  }
  // The primitives of one owner, in drawing order.
  std::vector<const Primitive*> of(const AcDbObjectId& owner) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : primitives)
      if (p.owner == owner) out.push_back(&p);
    return out;
  }
};

}  // namespace kvgi
