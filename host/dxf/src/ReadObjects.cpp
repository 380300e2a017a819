// DXF reading, the OBJECTS section: dictionaries (entries bound at the end) and the other
// objects.
#include "DxfReader.h"

namespace kvdxf {

// Takes the OBJECTS section record by record up to its ENDSEC, makes a database object for each,
// binds it, fills it, then finishes it and attaches its extended data. The class comes from a
// short fixed list or from m_classes, and where no fitting object can be made the null result
// sends the record down the proxy path. Dictionaries are handled apart: their entries only queue
// in m_entries.
AcDbObject* Reader::newObject(const Record& rec, const Parsed&) {
  static const std::pair<const ACHAR*, const ACHAR*> kKnown[] = {
      {L"LAYOUT", L"AcDbLayout"},
      {L"PLOTSETTINGS", L"AcDbPlotSettings"},
      {L"XRECORD", L"AcDbXrecord"}};
  const ACHAR* className = nullptr;
  for (const auto& [dxfName, name] : kKnown)
    if (rec.type == dxfName) className = name;
  std::wstring custom;
  if (!className) {
    auto it = m_classes.find(rec.type);
    if (it == m_classes.end()) return nullptr;
    // className points into this string, so it is declared outside the block and outlives the
    // createByName call.
    custom = it->second.first;
    className = custom.c_str();
  }
  AcRxObject* made = kvrx::createByName(className);
  AcDbObject* object = AcDbObject::cast(made);
  // An entity class has no place among the objects: its instance is deleted here like one that is
  // no AcDbObject at all, and the caller keeps the record as a proxy.
  if (made && (!object || AcDbEntity::cast(object))) {
    delete made;
    return nullptr;
  }
  return object;
}

void Reader::objects() {
  while (more() && !atZero("ENDSEC")) {
    if (cur().code != 0)
      fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside an object");
    if (atZero("SECTION") || atZero("EOF"))
      fail(cur().line, L"the section OBJECTS is not closed (ENDSEC missing)");
    Record rec = record();
    Parsed parsed = parse(rec);
    if (rec.kind == RecordKind::kDictionary) {
      auto* dict = new AcDbDictionary;
      bind(dict, parsed, rec);
      {
        FilingHold hold(dict->objectId(), true);
        std::wstring name;
        std::uint32_t nameLine = 0;
        // The dictionary's own fields through its table; its entries wait for their objects.
        const FieldTableBase* fields = fieldTableFor(dict->isA());
        for (const Group& g : parsed.groups) {
          if ((g.g.code == 280 || g.g.code == 281) && fields) {
            if (fields->setGroups(dict, GroupList{g.g}, false) != Acad::eOk)
              repair(g.line, L"the dictionary's group " + std::to_wstring(g.g.code) +
                                 L" is not valid; the default is kept");
          } else if (g.g.code == 3) {
            name = g.g.text;
            nameLine = g.line;
          } else if ((g.g.code == 350 || g.g.code == 360) && !name.empty()) {
            // Clearing the name ties one reference to one group 3: after 3, 350, 360 the second
            // reference finds an empty name and is skipped.
            m_entries.push_back({dict->objectId(), name, g.g.id, nameLine});
            name.clear();
          }
        }
      }
      finishObject(dict, parsed, rec);
      setXData(dict, parsed, rec);
      // The first dictionary of the section is the named object dictionary.
      if (!m_sawNod) {
        m_sawNod = true;
        m_load.setSlot(DatabaseLoader::Slot::kNamedObjects, dict->objectId());
        m_load.setOwner(dict, AcDbObjectId());
      }
      continue;
    }
    AcDbObject* object = newObject(rec, parsed);
    const bool isProxy = !object;
    if (isProxy) object = proxy(rec, parsed, false);
    bind(object, parsed, rec);
    // When filling fails, becomeProxy returns the object to go on with, so the calls below must
    // use the reassigned pointer.
    if (!isProxy && !fill(object, parsed, rec, false))
      object = becomeProxy(object, parsed, rec, false);
    finishObject(object, parsed, rec);
    setXData(object, parsed, rec);
  }
}

}  // namespace kvdxf
