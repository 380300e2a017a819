#pragma once
// The fields of a text, shared by the classes built on it (attributes and their definitions).
#include "EntityCommon.h"
#include "db/AcDbText.h"

namespace kvdb {
Acad::ErrorStatus checkAttributeTag(const ACHAR* tag);

// The tag (2) and flags (70) of an attribute and of its definition, under their subclass.
template <class T, AcString T::*Tag, Adesk::Int16 T::*Flags>
void appendAttributeTagAndFlags(std::vector<Field<T>>& all, const ACHAR* sub) {
  all.push_back(Field<T>{
      sub, 2,
      [](const T& e, GroupList& o) { o.push_back(DxfGroup::ofText(2, (e.*Tag).kwszPtr())); },
      [](T& e, const DxfGroup& g, const ReadContext&) {
        const Acad::ErrorStatus es = checkAttributeTag(g.text.c_str());
        if (es == Acad::eOk) e.*Tag = AcString(g.text.c_str());
        return es;
      },
      DxfGroup{}, true});
  all.push_back(Field<T>{
      sub, 70, [](const T& e, GroupList& o) { o.push_back(DxfGroup::ofInt(70, e.*Flags)); },
      [](T& e, const DxfGroup& g, const ReadContext&) {
        if (g.integer < 0 || g.integer > 15) return Acad::eInvalidInput;
        e.*Flags = static_cast<Adesk::Int16>(g.integer);
        return Acad::eOk;
      }});
}
}  // namespace kvdb

struct TextFields {
  static constexpr const ACHAR* kSub = L"AcDbText";
  // The string itself, for classes that draw another one in its place.
  static AcString& text(AcDbText& e) { return e.m_text; }
  // The text's fields, for the text and the classes built on it.
  template <class T>
  static std::vector<kvdb::Field<T>> fields() {
    return {
        KVF_REAL_OMIT(kSub, 39, m_thickness, 0.0),
        KVF_POINT(kSub, 10, m_position, true),
        KVF_NONNEGATIVE(kSub, 40, m_height),
        kvdb::Field<T>{kSub, 1,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofText(1, e.m_text.kwszPtr()));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         e.m_text = AcString(g.text.c_str());
                         return Acad::eOk;
                       },
                       kvdb::DxfGroup{}, true},
        KVF_ANGLE_OMIT(kSub, 50, m_rotation),
        kvdb::Field<T>{kSub, 41,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofReal(41, e.m_widthFactor));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         if (!(g.real > 0)) return Acad::eInvalidInput;
                         e.m_widthFactor = g.real;
                         return Acad::eOk;
                       },
                       kvdb::DxfGroup::ofReal(41, 1.0)},
        KVF_ANGLE_OMIT(kSub, 51, m_oblique),
        kvdb::Field<T>{kSub, 7,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(
                             kvdb::DxfGroup::ofText(7, kvdb::styleNameOf(e.m_style).kwszPtr()));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         return kvdb::styleIdOf(&e, g.text, e.m_style);
                       }},
        kvdb::Field<T>{kSub, 71,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofInt(71, e.m_generation));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         e.m_generation = static_cast<Adesk::Int16>(g.integer & 6);
                         return Acad::eOk;
                       },
                       kvdb::DxfGroup::ofInt(71, 0)},
        // Always there, as the platform lists it, a left-aligned text's too.
        kvdb::Field<T>{kSub, 72,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofInt(72, e.m_horizontal));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         if (g.integer < 0 || g.integer > 5) return Acad::eInvalidInput;
                         e.m_horizontal = static_cast<AcDb::TextHorzMode>(g.integer);
                         return Acad::eOk;
                       }},
        KVF_POINT(kSub, 11, m_alignment, false),
        KVF_NORMAL(kSub, m_normal),
    };
  }
  // The vertical mode, always there as the platform lists it: 73 of a text (after its marker
  // again); 74 of an attribute's or a definition's own part, where 73 is a field length.
  // Without get, it only reads (the 73 of the host's earlier files).
  template <class T, int Code>
  static kvdb::Field<T> verticalMode(const ACHAR* sub, bool written = true) {
    return kvdb::Field<T>{
        sub, Code,
        written
            ? +[](const T& e,
                  kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(Code, e.m_vertical)); }
            : nullptr,
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
          if (g.integer < 0 || g.integer > 3) return Acad::eInvalidInput;
          e.m_vertical = static_cast<AcDb::TextVertMode>(g.integer);
          return Acad::eOk;
        }};
  }
  // The text's marker once more: the platform's record gives a text's vertical mode under a
  // second "AcDbText".
  template <class T>
  static kvdb::Field<T> markerAgain() {
    return kvdb::Field<T>{kSub, AcDb::kDxfSubclass,
                          [](const T&, kvdb::GroupList& o) {
                            o.push_back(kvdb::DxfGroup::ofText(AcDb::kDxfSubclass, kSub));
                          },
                          nullptr};
  }
  // The text's fields for an attribute or a definition, whose vertical mode comes after their
  // own tag and flags (appendAttributeVertical).
  template <class T>
  static std::vector<kvdb::Field<T>> attributeTextFields() {
    std::vector<kvdb::Field<T>> all = fields<T>();
    all.push_back(verticalMode<T, 73>(kSub, false));
    return all;
  }
  // An attribute's own 73, the field length, which the platform no longer uses: written 0, as
  // it does, and dropped when read.
  template <class T>
  static void appendAttributeVertical(std::vector<kvdb::Field<T>>& all, const ACHAR* sub) {
    all.push_back(kvdb::Field<T>{
        sub, 73, [](const T&, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(73, 0)); },
        [](T&, const kvdb::DxfGroup&, const kvdb::ReadContext&) { return Acad::eOk; }});
    all.push_back(verticalMode<T, 74>(sub));
  }
  static const kvdb::FieldTable<AcDbText>& table() {
    static const kvdb::FieldTable<AcDbText> fields(L"AcDbText", [] {
      std::vector<kvdb::Field<AcDbText>> all = TextFields::fields<AcDbText>();
      all.push_back(markerAgain<AcDbText>());
      all.push_back(verticalMode<AcDbText, 73>(kSub));
      return all;
    }());
    return fields;
  }
};
