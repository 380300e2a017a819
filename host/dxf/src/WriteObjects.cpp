// DXF writing, the OBJECTS section: the dictionaries and every other object, and layouts
// for the spaces that lack them.
#include "DxfWriter.h"

namespace kvdxf {

// Writes the OBJECTS section: the named objects dictionary first, then the rest of m_others, then
// a layout for each entry of m_madeLayouts. Dictionaries go through dictionary and other objects
// through plainObject, and both close with the object's extended data. A made layout appears twice
// under one handle: as an entry in the layouts dictionary and as the object synthesizedLayout
// writes, so m_madeLayouts must be complete before this runs.
void Writer::objects(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "OBJECTS");
  if (const auto* nod = AcDbDictionary::cast(object(m_d.namedObjects))) {
    FilingHold hold(m_d.namedObjects);
    dictionary(w, nod);
  }
  // Every other object that is not an entity or a table part, in handle order.
  for (AcDbObjectId id : m_others) {
    const AcDbObject* o = object(id);
    if (!o || !m_error.empty()) continue;
    // Already written ahead of the loop; a second pass would put the same handle in the file
    // twice.
    if (o->objectId() == m_d.namedObjects) continue;
    FilingHold hold(id);
    if (const auto* dict = AcDbDictionary::cast(o))
      dictionary(w, dict);
    else
      plainObject(w, o);
  }
  int order = 0;
  // The counter moves only for blocks other than model space, so model space gets 0 and the first
  // other block 1, whichever the map yields first.
  for (const auto& [block, handle] : m_madeLayouts)
    synthesizedLayout(w, handle, block == m_d.modelSpace ? L"Model" : L"Layout1", block,
                      block == m_d.modelSpace ? 0 : ++order);
  w.put(0, "ENDSEC");
}

void Writer::dictionary(TagWriter& w, const AcDbDictionary* dict) {
  w.put(0, "DICTIONARY");
  putPrefix(w, dict);
  w.handle(330, handleOf(dict->ownerId()));
  // The dictionary's fields as its table gives them; an entry whose object is not written is
  // left out.
  GroupList groups;
  if (const FieldTableBase* fields = fieldTableFor(dict->isA()))
    fields->getGroups(dict, groups, false);
  std::set<std::wstring> names;
  // Points into groups, which must stay unchanged during the loop. The name is held back until its
  // object proves to have a handle, so no name is written without one.
  const std::wstring* entryName = nullptr;
  for (const DxfGroup& g : groups) {
    if (g.code == 3) {
      entryName = &g.text;
    } else if (g.code == 350 || g.code == 360) {
      const std::uint64_t h = handleOf(g.id);
      if (!h || !entryName) continue;
      w.text(3, *entryName);
      w.handle(g.code, h);
      // Only entries really written are noted, in upper case: an existing LAYOUT1 keeps a made
      // Layout1 out, while one dropped for lack of a handle does not.
      names.insert(upper(*entryName));
    } else if (g.code == 100) {
      w.text(100, g.text);
    } else {
      w.integer(g.code, g.integer);
    }
  }
  if (dict->objectId() == m_d.layouts) {
    for (const auto& [block, handle] : m_madeLayouts) {
      const ACHAR* name = block == m_d.modelSpace ? L"Model" : L"Layout1";
      if (names.count(upper(name))) continue;
      w.text(3, name);
      w.handle(350, handle);
    }
  }
  putXData(w, dict);
}

void Writer::plainObject(TagWriter& w, const AcDbObject* o) {
  w.text(0, dxfTypeOf(o));
  putPrefix(w, o);
  std::wstring dxfName;
  std::string raw;
  if (dxfProxyRecord(o, dxfName, raw)) {
    w.handle(330, handleOf(o->ownerId()));
    // The raw text goes straight into the output behind the owner handle, so it must already be
    // complete tags.
    w.out() += raw;
    noteCustom(o);
  } else if (o->isAProxy()) {
    w.handle(330, handleOf(o->ownerId()));
    w.put(100, "AcDbProxyObject");
    w.integer(90, 499);
  } else {
    GroupList groups;
    if (!groupsOf(o, groups)) return;
    // The owner group comes first, even when a class writes none.
    if (groups.empty() || groups.front().code != 330) w.handle(330, handleOf(o->ownerId()));
    putGroups(w, groups, dxfTypeOf(o), false, false);
    noteCustom(o);
  }
  putXData(w, o);
}

void Writer::synthesizedLayout(TagWriter& w, std::uint64_t handle, const ACHAR* name,
                               AcDbObjectId block, int order) {
  const bool model = block == m_d.modelSpace;
  w.put(0, "LAYOUT");
  w.handle(5, handle);
  w.put(102, "{ACAD_REACTORS");
  w.handle(330, handleOf(m_d.layouts));
  w.put(102, "}");
  // The owner is the same layouts dictionary that the reactor names.
  w.handle(330, handleOf(m_d.layouts));
  w.put(100, "AcDbPlotSettings");
  w.put(1, "");
  w.put(2, "none_device");
  w.put(4, "ISO_A3_(420.00_x_297.00_MM)");
  w.put(6, "");
  for (int code : {40, 41, 42, 43}) w.real(code, 7.5);
  // The sheet size agrees with the paper name above and with the corner 420, 297 written below.
  w.real(44, 420.0);
  w.real(45, 297.0);
  for (int code : {46, 47, 48, 49, 140, 141}) w.real(code, 0.0);
  w.real(142, 1.0);
  w.real(143, 1.0);
  w.integer(70, model ? 1712 : 688);
  w.integer(72, 1);
  w.integer(73, 0);
  w.integer(74, 5);
  w.put(7, "");
  w.integer(75, 16);
  w.integer(76, 0);
  w.integer(77, 2);
  w.integer(78, 300);
  w.real(147, 1.0);
  w.real(148, 0.0);
  w.real(149, 0.0);
  w.put(100, "AcDbLayout");
  w.text(1, name);
  w.integer(70, 1);
  w.integer(71, order);
  w.point2d(10, 0, 0);
  w.point2d(11, 420, 297);
  w.point(12, 0, 0, 0);
  w.point(14, 0, 0, 0);
  w.point(15, 0, 0, 0);
  w.real(146, 0.0);
  w.point(13, 0, 0, 0);
  w.point(16, 1, 0, 0);
  w.point(17, 0, 1, 0);
  w.integer(76, 0);
  // Points back to the block, whose own record names this layout's handle in group 340; both ends
  // must match.
  w.handle(330, handleOf(block));
}

}  // namespace kvdxf
