// The fields of the symbol table records, declared once per class: the same table writes and
// reads a record's DXF groups and its table list (acdbTblSearch, acdbEntGet, acdbEntMod on a
// record). Angles are radians here (files keep degrees); constant groups that other readers
// expect are fields without a setter.
#include <cwchar>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"

namespace {

using kvdb::DxfGroup;
using kvdb::GroupList;
using kvdb::ReadContext;

// These overloads bring what the record getters return to one type, so KVR_POINT, KVR_VECTOR and
// KVR_POINT2D can each write point(r.GET()) and let the getter's return type choose. A 2D point
// gains z = 0; a vector keeps its three components unchanged.
AcGePoint3d point(const AcGePoint3d& p) { return p; }
AcGePoint3d point(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0); }
AcGePoint3d point(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }
// The way back for setters that take a 2D point: z is dropped, so a group read as (3, 4, 9) is
// stored as (3, 4) and written again as (3, 4, 0).
AcGePoint2d flat(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

template <class T>
kvdb::Field<T> constant(const ACHAR* sub, DxfGroup value) {
  return kvdb::Field<T>{sub, value.code, nullptr, nullptr};
}

// A record's name: written, never taken (a record is renamed through its own setName).
template <class T>
kvdb::Field<T> nameField(const ACHAR* sub) {
  // The code stands twice, once as the code the field is listed under and once in the group it
  // writes. The two have to agree, or the field would write a group it does not answer for. The
  // fields written out by hand below repeat their codes in the same way.
  return kvdb::Field<T>{
      sub, 2, [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofText(2, r.name())); },
      nullptr};
}

// The flags the record class gives no meaning of its own.
template <class T>
kvdb::Field<T> plainFlags(const ACHAR* sub) {
  // The low three bits (1, 2 and 4) are masked off in both directions, because for some records
  // they carry states that are kept elsewhere. Flag bits of 71 (64 + 7) are written as 64.
  return kvdb::Field<T>{
      sub, 70,
      [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofInt(70, r.flagBits() & ~7)); },
      [](T& r, const DxfGroup& g, const ReadContext&) {
        // The mask is applied before the cast, so an incoming 70 cannot plant one of the low three
        // bits in the record: 66 is stored as 64.
        r.setFlagBits(static_cast<Adesk::Int16>(g.integer & ~7));
        return Acad::eOk;
      }};
}

// Constant groups carry a value but no setter; their value is produced by a getter of its
// own, kept in one place per table.
#define KVR_CONST_INT(SUB, CODE, VALUE)                                                           \
  kvdb::Field<T> {                                                                                \
    SUB, CODE, [](const T&, GroupList& o) { o.push_back(DxfGroup::ofInt(CODE, VALUE)); }, nullptr \
  }
// CODE and VALUE are pasted into the lambda as text, so the lambda captures nothing. T has to name
// the record class wherever one of these macros is used, which is why each struct below declares
// its own T.
#define KVR_CONST_REAL(SUB, CODE, VALUE)                                                           \
  kvdb::Field<T> {                                                                                 \
    SUB, CODE, [](const T&, GroupList& o) { o.push_back(DxfGroup::ofReal(CODE, VALUE)); }, nullptr \
  }
// The point is given by X and Y alone and lies in the plane z = 0; for example (10, 10) is written
// as (10, 10, 0).
#define KVR_CONST_POINT(SUB, CODE, X, Y)                              \
  kvdb::Field<T> {                                                    \
    SUB, CODE,                                                        \
        [](const T&, GroupList& o) {                                  \
          o.push_back(DxfGroup::ofPoint(CODE, AcGePoint3d(X, Y, 0))); \
        },                                                            \
        nullptr                                                       \
  }
// GET and SET are the names of record methods, pasted in as text. The setter lambda reports eOk
// whatever SET does, so a setter with a status to pass on is written out as a field of its own, as
// setComments and setFileName are below.
#define KVR_REAL(SUB, CODE, GET, SET)                                                          \
  kvdb::Field<T> {                                                                             \
    SUB, CODE, [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofReal(CODE, r.GET())); }, \
        [](T& r, const DxfGroup& g, const ReadContext&) {                                      \
          r.SET(g.real);                                                                       \
          return Acad::eOk;                                                                    \
        }                                                                                      \
  }
// For properties held as a 3D point: the group's point goes to SET unchanged, z included.
#define KVR_POINT(SUB, CODE, GET, SET)                                                          \
  kvdb::Field<T> {                                                                              \
    SUB, CODE,                                                                                  \
        [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofPoint(CODE, point(r.GET()))); }, \
        [](T& r, const DxfGroup& g, const ReadContext&) {                                       \
          r.SET(g.point);                                                                       \
          return Acad::eOk;                                                                     \
        }                                                                                       \
  }
// Writes just as KVR_POINT does, since point() also takes a vector. It differs on reading, where
// the group's point has to be turned into a vector before SET can take it.
#define KVR_VECTOR(SUB, CODE, GET, SET)                                                         \
  kvdb::Field<T> {                                                                              \
    SUB, CODE,                                                                                  \
        [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofPoint(CODE, point(r.GET()))); }, \
        [](T& r, const DxfGroup& g, const ReadContext&) {                                       \
          r.SET(g.point.asVector());                                                            \
          return Acad::eOk;                                                                     \
        }                                                                                       \
  }
// For properties held as a 2D point: point() adds z = 0 on writing and flat() removes z on
// reading, so any z in an incoming group is lost.
#define KVR_POINT2D(SUB, CODE, GET, SET)                                                        \
  kvdb::Field<T> {                                                                              \
    SUB, CODE,                                                                                  \
        [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofPoint(CODE, point(r.GET()))); }, \
        [](T& r, const DxfGroup& g, const ReadContext&) {                                       \
          r.SET(flat(g.point));                                                                 \
          return Acad::eOk;                                                                     \
        }                                                                                       \
  }

// The order in which colour groups are taken matters here: 62 replaces the whole colour, while 420
// starts from the colour already set and gives it RGB values. A 62 taken after a 420 would wipe
// out the true colour.
struct LayerFields {
  using T = AcDbLayerTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbLayerTableRecord";
  static const kvdb::FieldTable<T>& table() {
    // A function-local static, built on the first call and returned by reference from then on, so
    // callers may keep the reference. Every struct below follows the same pattern.
    static const kvdb::FieldTable<T> fields(
        kSub,
        {
            nameField<T>(kSub),
            kvdb::Field<T>{kSub, 70,
                           [](const T& r, GroupList& o) {
                             // Frozen, VPDFLT and locked have getters of their own, so their bits
                             // are rebuilt from those, and whatever flagBits() holds in the low
                             // three places is ignored. A frozen, locked layer with flag bits 64
                             // gives 64 + 1 + 4 = 69.
                             o.push_back(DxfGroup::ofInt(
                                 70, (r.flagBits() & ~7) | (r.isFrozen() ? 1 : 0) |
                                         (r.VPDFLT() ? 2 : 0) | (r.isLocked() ? 4 : 0)));
                           },
                           [](T& r, const DxfGroup& g, const ReadContext&) {
                             // The reverse of the getter: 69 sets frozen (bit 1) and locked (bit
                             // 4), clears VPDFLT (bit 2) and leaves 64 for the flag bits. Each
                             // state is assigned either way, so a cleared bit also switches off a
                             // state the record had before.
                             r.setIsFrozen((g.integer & 1) != 0);
                             r.setVPDFLT((g.integer & 2) != 0);
                             r.setIsLocked((g.integer & 4) != 0);
                             r.setFlagBits(static_cast<Adesk::Int16>(g.integer & ~7));
                             return Acad::eOk;
                           }},
            // A layer that is off keeps its colour, negative.
            kvdb::Field<T>{kSub, 62,
                           [](const T& r, GroupList& o) {
                             // One number carries two properties, the index as its size and the
                             // off state as its sign: colour 7 is written as 7 while the layer is
                             // on and as -7 while it is off.
                             const int color = r.color().colorIndex();
                             o.push_back(DxfGroup::ofInt(62, r.isOff() ? -color : color));
                           },
                           [](T& r, const DxfGroup& g, const ReadContext&) {
                             AcCmColor color;
                             // The sign has to go before the cast, since a negative number cast to
                             // an unsigned 16-bit type would turn into a large, wrong index. From
                             // -7 the index is 7, and the test on the sign below marks the layer
                             // as off.
                             color.setColorIndex(static_cast<Adesk::UInt16>(
                                 g.integer < 0 ? -g.integer : g.integer));
                             r.setColor(color);
                             r.setIsOff(g.integer < 0);
                             return Acad::eOk;
                           }},
            // A true colour follows the index colour that stands for it.
            kvdb::Field<T>{kSub, 420,
                           [](const T& r, GroupList& o) {
                             const AcCmColor color = r.color();
                             // A layer with a plain index colour writes no 420; the 62 alone
                             // describes it.
                             if (!color.isByColor()) return;
                             // Red, green and blue are packed into one integer, eight bits each
                             // with red highest. Red 255, green 128, blue 0 gives 0xFF8000, which
                             // is 16744448. The bytes are widened to unsigned before they are
                             // shifted.
                             o.push_back(DxfGroup::ofInt(
                                 420, static_cast<Adesk::Int32>(
                                          (Adesk::UInt32(color.red()) << 16) |
                                          (Adesk::UInt32(color.green()) << 8) | color.blue())));
                           },
                           [](T& r, const DxfGroup& g, const ReadContext&) {
                             AcCmColor color = r.color();
                             // Each cast keeps the lowest eight bits of the shifted value, which
                             // is what separates the parts: 0xFF8000 shifted right by 8 is 0xFF80,
                             // and the cast leaves 0x80, so green is 128. Anything above the red
                             // byte is dropped.
                             color.setRGB(Adesk::UInt8(g.integer >> 16),
                                          Adesk::UInt8(g.integer >> 8), Adesk::UInt8(g.integer));
                             r.setColor(color);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{
                kSub, 6,
                [](const T& r, GroupList& o) {
                  // The linetype is held as an object id but written by name, since an id means
                  // nothing outside its own database. When no name is found, the group is still
                  // written, with Continuous in its place.
                  const AcString name = kvdb::recordName(r.linetypeObjectId());
                  o.push_back(DxfGroup::ofText(6, name.isEmpty() ? L"Continuous" : name.kwszPtr()));
                },
                [](T& r, const DxfGroup& g, const ReadContext&) {
                  // The linetype name needs a database to be looked up in. A record that is not
                  // yet part of one has no database(), so the database it is meant for is used
                  // instead.
                  AcDbDatabase* db = r.database() ? r.database() : r.intendedDatabase();
                  const AcDbObjectId id =
                      db ? kvdb::findRecord(db->linetypeTableId(), g.text.c_str()) : AcDbObjectId();
                  // This covers both a missing database and a name that is not in the linetype
                  // table. The linetype records therefore have to be in place before the layers
                  // that name them are read.
                  if (id.isNull()) return Acad::eInvalidInput;
                  return r.setLinetypeObjectId(id);
                }},
            kvdb::Field<T>{kSub, 290,
                           [](const T& r, GroupList& o) {
                             o.push_back(DxfGroup::ofInt(290, r.isPlottable() ? 1 : 0));
                           },
                           [](T& r, const DxfGroup& g, const ReadContext&) {
                             r.setIsPlottable(g.integer != 0);
                             return Acad::eOk;
                           },
                           DxfGroup::ofInt(290, 1)},
            kvdb::Field<T>{
                kSub, 370,
                [](const T& r, GroupList& o) { o.push_back(DxfGroup::ofInt(370, r.lineWeight())); },
                [](T& r, const DxfGroup& g, const ReadContext&) {
                  // The enumerator's own number is the group's value, so a cast is enough in both
                  // directions and no table of widths is needed.
                  r.setLineWeight(static_cast<AcDb::LineWeight>(g.integer));
                  return Acad::eOk;
                }},
        });
    return fields;
  }
};

// The dashes are a repeated group: one field, 49, writes them as a run and takes them back one at
// a time, growing the record's dash count as they arrive.
struct LinetypeFields {
  using T = AcDbLinetypeTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbLinetypeTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub, {
                  nameField<T>(kSub),
                  plainFlags<T>(kSub),
                  kvdb::Field<T>{kSub, 3,
                                 [](const T& r, GroupList& o) {
                                   // The text stays the record's own, so it is not freed here,
                                   // unlike the comments of a block record further down. A null
                                   // text is written as an empty string.
                                   const ACHAR* text = nullptr;
                                   r.comments(text);
                                   o.push_back(DxfGroup::ofText(3, text ? text : L""));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   return r.setComments(g.text.c_str());
                                 }},
                  KVR_CONST_INT(kSub, 72, 65),
                  // The dashes decide their number: the count is written, never taken.
                  kvdb::Field<T>{kSub, 73,
                                 [](const T& r, GroupList& o) {
                                   o.push_back(DxfGroup::ofInt(73, r.numDashes()));
                                 },
                                 nullptr},
                  KVR_REAL(kSub, 40, patternLength, setPatternLength),
                  kvdb::Field<T>{kSub, 49,
                                 [](const T& r, GroupList& o) {
                                   // Each dash gives a pair of groups, its length (49) and a 74
                                   // with the value 0, so two dashes come out as 49, 74, 49, 74.
                                   // The 74 is written from here because it has to stand next to
                                   // its dash; its own entry in the table has therefore neither
                                   // getter nor setter.
                                   for (int i = 0; i < r.numDashes(); ++i) {
                                     o.push_back(DxfGroup::ofReal(49, r.dashLengthAt(i)));
                                     o.push_back(DxfGroup::ofInt(74, 0));
                                   }
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext& context) {
                                   // The position of a dash is not in the group, so it comes from
                                   // the number of 49 groups met so far, the present one included.
                                   // The first gives index 0, the third gives index 2.
                                   const int index = context.count(49) - 1;
                                   // The dash count is raised first so that the index exists when
                                   // the length is stored: index 2 needs three dashes. It follows
                                   // that the record ends with as many dashes as there were 49
                                   // groups, and that the 73 need not be read.
                                   r.setNumDashes(index + 1);
                                   return r.setDashLengthAt(index, g.real);
                                 }},
                  kvdb::Field<T>{kSub, 74, nullptr, nullptr},
              });
    return fields;
  }
};

// Of the low three bits of the 70, a text style uses 1 and 4, so this table has a flags field of
// its own instead of plainFlags. The two font names pass back the status of their setters; the
// numeric fields report eOk.
struct TextStyleFields {
  using T = AcDbTextStyleTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbTextStyleTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub, {
                  nameField<T>(kSub),
                  kvdb::Field<T>{kSub, 70,
                                 [](const T& r, GroupList& o) {
                                   // The two states are added from their getters after the low
                                   // bits are cleared: a vertical style with flag bits 64 gives
                                   // 68, a shape file with the same bits gives 65.
                                   o.push_back(DxfGroup::ofInt(70, (r.flagBits() & ~7) |
                                                                       (r.isShapeFile() ? 1 : 0) |
                                                                       (r.isVertical() ? 4 : 0)));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   // From 68, bit 1 is clear and bit 4 is set, so the style is
                                   // vertical and not a shape file, and 64 is left for the flag
                                   // bits. A 2 in the number is dropped, as it belongs to neither
                                   // state here.
                                   r.setIsShapeFile((g.integer & 1) != 0);
                                   r.setIsVertical((g.integer & 4) != 0);
                                   r.setFlagBits(static_cast<Adesk::Int16>(g.integer & ~7));
                                   return Acad::eOk;
                                 }},
                  KVR_REAL(kSub, 40, textSize, setTextSize),
                  KVR_REAL(kSub, 41, xScale, setXScale),
                  KVR_REAL(kSub, 50, obliquingAngle, setObliquingAngle),
                  kvdb::Field<T>{kSub, 71,
                                 [](const T& r, GroupList& o) {
                                   o.push_back(DxfGroup::ofInt(71, r.textGenerationFlags()));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   // The record takes these flags as an 8-bit value, so the cast
                                   // keeps the lowest eight bits of the group and drops the rest.
                                   r.setTextGenerationFlags(static_cast<Adesk::UInt8>(g.integer));
                                   return Acad::eOk;
                                 }},
                  KVR_REAL(kSub, 42, priorSize, setPriorSize),
                  kvdb::Field<T>{kSub, 3,
                                 [](const T& r, GroupList& o) {
                                   // The pointer starts as null and is tested after the call, so a
                                   // style without a font name gives an empty text. The name is
                                   // not freed here; the big font below is handled in the same
                                   // way.
                                   const ACHAR* font = nullptr;
                                   r.fileName(font);
                                   o.push_back(DxfGroup::ofText(3, font ? font : L""));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   return r.setFileName(g.text.c_str());
                                 }},
                  kvdb::Field<T>{kSub, 4,
                                 [](const T& r, GroupList& o) {
                                   const ACHAR* font = nullptr;
                                   r.bigFontFileName(font);
                                   o.push_back(DxfGroup::ofText(4, font ? font : L""));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   return r.setBigFontFileName(g.text.c_str());
                                 }},
              });
    return fields;
  }
};

// The dimension variables' group codes.
struct DimVarCode {
  const ACHAR* name;
  int code;
};
// A variable's name must be spelt here exactly as in KVDB_DIMVARS, because the two are matched as
// text. The codes have to stay distinct from one another and from the 2, 3 and 70 that the
// dimension style table uses as well, as the code is what tells one field from another.
const DimVarCode kDimVarCodes[] = {
    {L"dimscale", 40},  {L"dimasz", 41},   {L"dimexo", 42},    {L"dimdli", 43},
    {L"dimexe", 44},    {L"dimrnd", 45},   {L"dimdle", 46},    {L"dimtp", 47},
    {L"dimtm", 48},     {L"dimtxt", 140},  {L"dimcen", 141},   {L"dimtsz", 142},
    {L"dimaltf", 143},  {L"dimlfac", 144}, {L"dimtvp", 145},   {L"dimtfac", 146},
    {L"dimgap", 147},   {L"dimtol", 71},   {L"dimlim", 72},    {L"dimtih", 73},
    {L"dimtoh", 74},    {L"dimse1", 75},   {L"dimse2", 76},    {L"dimtad", 77},
    {L"dimzin", 78},    {L"dimalt", 170},  {L"dimaltd", 171},  {L"dimtofl", 172},
    {L"dimsah", 173},   {L"dimtix", 174},  {L"dimsoxd", 175},  {L"dimclrd", 176},
    {L"dimclre", 177},  {L"dimclrt", 178}, {L"dimadec", 179},  {L"dimunit", 270},
    {L"dimdec", 271},   {L"dimtdec", 272}, {L"dimaunit", 275}, {L"dimfrac", 276},
    {L"dimlunit", 277}, {L"dimdsep", 278}, {L"dimtmove", 279}, {L"dimjust", 280},
    {L"dimsd1", 281},   {L"dimsd2", 282},  {L"dimtolj", 283},  {L"dimtzin", 284},
    {L"dimatfit", 289}, {L"dimupt", 288},  {L"dimtxsty", 340}, {L"dimldrblk", 341},
    {L"dimblk", 342},   {L"dimblk1", 343}, {L"dimblk2", 344},  {L"dimlwd", 371},
    {L"dimlwe", 372},
};

// A linear, case-sensitive search. The result 0 means that the variable has no group, and
// withCodes relies on it to leave the field out, so 0 must not be used as a code in the table. The
// name must not be null, as wcscmp reads it.
int dimVarCode(const ACHAR* name) {
  for (const DimVarCode& v : kDimVarCodes)
    if (std::wcscmp(v.name, name) == 0) return v.code;
  return 0;
}

// The getter's return type picks the overload, and with it the kind of group: reals for double,
// integers for bool, int, line weights and colours, ids for objects. A variable of a new type
// needs an overload here and a matching branch in dimValue.
void putDimValue(GroupList& o, int code, double v) { o.push_back(DxfGroup::ofReal(code, v)); }
void putDimValue(GroupList& o, int code, bool v) { o.push_back(DxfGroup::ofInt(code, v ? 1 : 0)); }
void putDimValue(GroupList& o, int code, int v) { o.push_back(DxfGroup::ofInt(code, v)); }
void putDimValue(GroupList& o, int code, AcDb::LineWeight v) {
  o.push_back(DxfGroup::ofInt(code, static_cast<int>(v)));
}
void putDimValue(GroupList& o, int code, const AcCmColor& v) {
  // A colour is written by its index alone; RGB values have no place in these groups.
  o.push_back(DxfGroup::ofInt(code, v.colorIndex()));
}
void putDimValue(GroupList& o, int code, AcDbObjectId v) {
  // A null id gives no group at all, so a style that names no text style or arrow block leaves
  // that group out of the list.
  if (!v.isNull()) o.push_back(DxfGroup::ofId(code, v));
}

// The counterpart of putDimValue for reading. A return type cannot select an overload, so the type
// is named by the caller. The branches are chosen with if constexpr, since each returns a
// different type and the ones that do not match V must not be compiled into the same function.
template <class V>
V dimValue(const DxfGroup& g) {
  if constexpr (std::is_same_v<V, double>)
    return g.real;
  else if constexpr (std::is_same_v<V, bool>)
    return g.integer != 0;
  else if constexpr (std::is_same_v<V, int>)
    return static_cast<int>(g.integer);
  else if constexpr (std::is_same_v<V, AcDb::LineWeight>)
    return static_cast<AcDb::LineWeight>(g.integer);
  else if constexpr (std::is_same_v<V, AcCmColor>) {
    AcCmColor c;
    // The index is taken without looking at its sign: for these variables the number is a plain
    // colour index, not a colour and an on/off state together as in a layer's 62.
    c.setColorIndex(static_cast<Adesk::UInt16>(g.integer));
    return c;
  } else {
    // What is left over is treated as an object id. A type without a branch of its own lands here
    // too, and compiles only if an id converts to it.
    return g.id;
  }
}

// The fields of the variables are generated from the list KVDB_DIMVARS instead of being written
// out. The variable's name links the parts: it is the getter, and as text it is the key to the
// group code.
struct DimStyleFields {
  using T = AcDbDimStyleTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbDimStyleTableRecord";
  static const kvdb::FieldTable<T>& table() {
// For dimscale, L## #NAME becomes L"dimscale", which dimVarCode turns into 40. TYPE selects the
// dimValue branch, while writing goes by the getter's return type. INIT belongs to the list's
// common form and is not needed here. The comma at the end separates the entries in the
// initializer list, and the macro is undefined right after its use.
#define KVR_DIMVAR(TYPE, NAME, SETTER, INIT)                                             \
  kvdb::Field<T>{                                                                        \
      kSub, dimVarCode(L## #NAME),                                                       \
      [](const T& r, GroupList& o) { putDimValue(o, dimVarCode(L## #NAME), r.NAME()); }, \
      [](T& r, const DxfGroup& g, const ReadContext&) {                                  \
        r.SETTER(dimValue<TYPE>(g));                                                     \
        return Acad::eOk;                                                                \
      }},
    // The fields pass through withCodes before the table is built, so the table does not get
    // several fields that share the code 0.
    static const kvdb::FieldTable<T> fields(
        kSub, withCodes({nameField<T>(kSub), plainFlags<T>(kSub),
                         kvdb::Field<T>{kSub, 3,
                                        [](const T& r, GroupList& o) {
                                          o.push_back(DxfGroup::ofText(3, r.dimpost()));
                                        },
                                        [](T& r, const DxfGroup& g, const ReadContext&) {
                                          return r.setDimpost(g.text.c_str());
                                        },
                                        DxfGroup::ofText(3, L"")},
                         KVDB_DIMVARS(KVR_DIMVAR)}));
#undef KVR_DIMVAR
    return fields;
  }
  // The variables the format has no group for stay out of files and lists.
  static std::vector<kvdb::Field<T>> withCodes(std::vector<kvdb::Field<T>> all) {
    std::vector<kvdb::Field<T>> out;
    // The order of the fields is kept. The name, the flags and dimpost have the codes 2, 70 and 3,
    // so they pass as well.
    for (auto& f : all)
      if (f.code != 0) out.push_back(f);
    return out;
  }
};

// What can be worked out from the block's contents is written without being read back; origin,
// path, comments and layout go both ways.
struct BlockFields {
  using T = AcDbBlockTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbBlockTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub, {
                  nameField<T>(kSub),
                  // Anonymous and holding attribute definitions: both follow from the block itself.
                  kvdb::Field<T>{kSub, 70,
                                 [](const T& r, GroupList& o) {
                                   // An anonymous block with attribute definitions gives 1 + 2 =
                                   // 3. Without a setter, an incoming 70 cannot make the record
                                   // disagree with what the block holds.
                                   o.push_back(DxfGroup::ofInt(
                                       70, (r.isAnonymous() ? 1 : 0) |
                                               (r.hasAttributeDefinitions() ? 2 : 0)));
                                 },
                                 nullptr},
                  KVR_POINT(kSub, 10, origin, setOrigin),
                  kvdb::Field<T>{kSub, 1,
                                 [](const T& r, GroupList& o) {
                                   // Here the getter hands over a copy through a non-const
                                   // pointer, which has to be released with delete[] once the
                                   // group has been made from it. Starting from null keeps both
                                   // the test and the delete[] valid if no path is set. The
                                   // comments below follow the same rule.
                                   ACHAR* path = nullptr;
                                   r.pathName(path);
                                   o.push_back(DxfGroup::ofText(1, path ? path : L""));
                                   delete[] path;
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   return r.setPathName(g.text.c_str());
                                 },
                                 DxfGroup::ofText(1, L"")},
                  kvdb::Field<T>{kSub, 4,
                                 [](const T& r, GroupList& o) {
                                   ACHAR* text = nullptr;
                                   r.comments(text);
                                   o.push_back(DxfGroup::ofText(4, text ? text : L""));
                                   delete[] text;
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   return r.setComments(g.text.c_str());
                                 },
                                 DxfGroup::ofText(4, L"")},
                  kvdb::Field<T>{kSub, 340,
                                 [](const T& r, GroupList& o) {
                                   // A block without a layout writes no 340, in place of a null
                                   // id.
                                   if (!r.getLayoutId().isNull())
                                     o.push_back(DxfGroup::ofId(340, r.getLayoutId()));
                                 },
                                 [](T& r, const DxfGroup& g, const ReadContext&) {
                                   // A null id is passed over with eOk, so it leaves the layout
                                   // the record already has instead of clearing it.
                                   if (!g.id.isNull()) r.setLayoutId(g.id);
                                   return Acad::eOk;
                                 }},
              });
    return fields;
  }
};

// Origin and both axes are read back as they come: the origin as a point, the axes as vectors. No
// group is kept for a third axis.
struct UcsFields {
  using T = AcDbUCSTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbUCSTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(kSub, {
                                                      nameField<T>(kSub),
                                                      plainFlags<T>(kSub),
                                                      KVR_POINT(kSub, 10, origin, setOrigin),
                                                      KVR_VECTOR(kSub, 11, xAxis, setXAxis),
                                                      KVR_VECTOR(kSub, 12, yAxis, setYAxis),
                                                      KVR_CONST_INT(kSub, 79, 0),
                                                      KVR_CONST_REAL(kSub, 146, 0.0),
                                                  });
    return fields;
  }
};

// The corners and the centre are 2D and lose any z, while direction and target are 3D. The groups
// without a setter write fixed numbers, so a changed value for one of them is not kept by the
// record.
struct ViewportFields {
  using T = AcDbViewportTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbViewportTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub,
        {
            nameField<T>(kSub),
            plainFlags<T>(kSub),
            KVR_POINT2D(kSub, 10, lowerLeftCorner, setLowerLeftCorner),
            KVR_POINT2D(kSub, 11, upperRightCorner, setUpperRightCorner),
            KVR_POINT2D(kSub, 12, centerPoint, setCenterPoint),
            KVR_CONST_POINT(kSub, 13, 0, 0),
            KVR_CONST_POINT(kSub, 14, 10, 10),
            KVR_CONST_POINT(kSub, 15, 10, 10),
            KVR_VECTOR(kSub, 16, viewDirection, setViewDirection),
            KVR_POINT(kSub, 17, target, setTarget),
            KVR_REAL(kSub, 40, height, setHeight),
            // A viewport's 41 is its aspect ratio (width over height); the height comes first.
            kvdb::Field<T>{kSub, 41,
                           [](const T& r, GroupList& o) {
                             // A viewport 20 wide and 10 high gives 2.0. The test on the height
                             // avoids a division by zero, and a viewport without a height is
                             // written with the ratio 1.0.
                             o.push_back(DxfGroup::ofReal(
                                 41, r.height() > 0 ? r.width() / r.height() : 1.0));
                           },
                           [](T& r, const DxfGroup& g, const ReadContext&) {
                             // The width is worked out from the height the record has at this
                             // moment: a ratio of 2.0 with a height of 10 gives 20. A 40 that
                             // arrives after the 41 would change the height and leave the width as
                             // it was.
                             r.setWidth(g.real * r.height());
                             return Acad::eOk;
                           }},
            KVR_CONST_REAL(kSub, 42, 50.0),
            KVR_CONST_REAL(kSub, 43, 0.0),
            KVR_CONST_REAL(kSub, 44, 0.0),
            KVR_CONST_REAL(kSub, 50, 0.0),
            KVR_REAL(kSub, 51, viewTwist, setViewTwist),
            KVR_CONST_INT(kSub, 71, 0),
            KVR_CONST_INT(kSub, 72, 100),
            KVR_CONST_INT(kSub, 73, 1),
            KVR_CONST_INT(kSub, 74, 3),
            KVR_CONST_INT(kSub, 75, 0),
            KVR_CONST_INT(kSub, 76, 0),
            KVR_CONST_INT(kSub, 77, 0),
            KVR_CONST_INT(kSub, 78, 0),
        });
    return fields;
  }
};

// The codes look like those of a viewport but differ in meaning: direction and target are 11 and
// 12 here, 16 and 17 there, and the twist is 50 here and 51 there. As 41 holds the width itself,
// it does not depend on the height, and the two may be taken in either order.
struct ViewFields {
  using T = AcDbViewTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbViewTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub, {
                  nameField<T>(kSub),
                  plainFlags<T>(kSub),
                  KVR_REAL(kSub, 40, height, setHeight),
                  KVR_POINT2D(kSub, 10, centerPoint, setCenterPoint),
                  // A view's 41 is its width.
                  KVR_REAL(kSub, 41, width, setWidth),
                  KVR_VECTOR(kSub, 11, viewDirection, setViewDirection),
                  KVR_POINT(kSub, 12, target, setTarget),
                  KVR_CONST_REAL(kSub, 42, 50.0),
                  KVR_CONST_REAL(kSub, 43, 0.0),
                  KVR_CONST_REAL(kSub, 44, 0.0),
                  KVR_REAL(kSub, 50, viewTwist, setViewTwist),
                  KVR_CONST_INT(kSub, 71, 0),
              });
    return fields;
  }
};

// A registered application has no properties beyond its name and flags.
struct RegAppFields {
  using T = AcDbRegAppTableRecord;
  static constexpr const ACHAR* kSub = L"AcDbRegAppTableRecord";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(kSub, {nameField<T>(kSub), plainFlags<T>(kSub)});
    return fields;
  }
};

// Binding these references at namespace scope runs each table() while the static objects of this
// file are initialized, without waiting for a caller. The structs are local to this file, so code
// elsewhere cannot name them. kDimVarCodes holds only literals and is ready before any of this
// runs, which the dimension style table depends on.
const auto& kLayerFields = LayerFields::table();
const auto& kLinetypeFields = LinetypeFields::table();
const auto& kTextStyleFields = TextStyleFields::table();
const auto& kDimStyleFields = DimStyleFields::table();
const auto& kBlockFields = BlockFields::table();
const auto& kUcsFields = UcsFields::table();
const auto& kViewportFields = ViewportFields::table();
const auto& kViewFields = ViewFields::table();
const auto& kRegAppFields = RegAppFields::table();

}  // namespace
