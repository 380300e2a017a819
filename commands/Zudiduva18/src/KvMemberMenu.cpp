// The right-click menu of every member: faces, cut, holes, other views and linked dimensions.
#include <string>

#include "KvMemberCommands.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "ed/AcApDocument.h"

namespace {

// One handler serves two entries: FillMemberMenu gives Show the data value 1 and Hide the value 0,
// which decide the branch here. Show passes only the member on, while Hide also needs the marker
// that was picked.
int MenuShowHide(const AcDbObjectId* entity, int marker, const AcGePoint3d&, unsigned show,
                 unsigned) {
  if (show)
    ShowMemberFaces(*entity);
  else
    HideMemberFace(*entity, marker);
  return 1;
}

int MenuCortar(const AcDbObjectId* entity, int, const AcGePoint3d&, unsigned, unsigned) {
  CutMemberByLine(*entity);
  return 1;
}

int MenuEditarFuro(const AcDbObjectId* entity, int marker, const AcGePoint3d&, unsigned, unsigned) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, *entity, AcDb::kForRead) != Acad::eOk) return 0;
  KvVector hole;
  // Markers count from one and vectors from zero, so marker 5 reads vector 4; FillMemberMenu uses
  // the same offset when it decides to offer this entry.
  member->GetVector(marker - 1, hole);
  // The hole now sits in a local, so the read open can end first; while it lasted, EditHole could
  // not open the member for write.
  member->close();
  EditHole(*entity, hole);
  return 1;
}

int MenuFurar(const AcDbObjectId* entity, int, const AcGePoint3d&, unsigned kind, unsigned) {
  DrillMemberLocked(*entity, static_cast<int>(kind));
  return 1;
}

int MenuAplicarFuracao(const AcDbObjectId* entity, int, const AcGePoint3d&, unsigned, unsigned) {
  ApplyHolesToMembers(*entity);
  return 1;
}

int MenuGerarVista(const AcDbObjectId* entity, int, const AcGePoint3d&, unsigned view, unsigned) {
  GenerateMemberView(*entity, static_cast<KvObject::KvVistas>(view));
  return 1;
}

int MenuLinkDim(const AcDbObjectId* entity, int, const AcGePoint3d&, unsigned, unsigned) {
  LinkDimsToMember(*entity);
  return 1;
}

void add(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const wchar_t* name, KvMenuItemFn fn,
         unsigned data, unsigned flags = 0) {
  KvCustomMenuItem item;
  item.set(flags, name, fn, data, 0);
  items.Add(item);
}

// A name opens a submenu and null closes it. The entries added in between belong to it, so each
// opening call needs its closing one.
void popup(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const wchar_t* name) {
  KvCustomMenuItem item;
  if (name)
    item.setToPopUpBegin(name);
  else
    item.setToPopUpEnd();
  items.Add(item);
}

}  // namespace

// Fills the menu from the member's state, read under one read open. If that open fails, nothing
// has been added to the list.
int FillMemberMenu(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId& entity,
                   int marker, const AcGePoint3d&) {
  KvObject* member = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(member, entity, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const KvObject::KvVistas view = member->Vista(0);
  KvVector picked;
  member->GetVector(marker - 1, picked);
  add(items, L"&Show", &MenuShowHide, 1);
  add(items, L"&Hide", &MenuShowHide, 0);
  if (member->isVistaPerfil()) add(items, L"&Cortar", &MenuCortar, 0);
  if (picked.isFuro()) add(items, L"&Editar Furo...", &MenuEditarFuro, 0);
  popup(items, L"&Furar");
  add(items, L"&Redondo", &MenuFurar, 0);
  add(items, L"&Oblongo", &MenuFurar, 1);
  popup(items, nullptr);
  if (member->numFuros() > 0) add(items, L"&Aplicar Furação", &MenuAplicarFuracao, 0);
  popup(items, L"&Gerar Vista");
  struct ViewItem {
    const wchar_t* name;
    KvObject::KvVistas view;
  };
  // The view travels as the entry's unsigned data and MenuGerarVista casts it back. Only the row
  // equal to Vista(0) is ticked: a member in Direita gets MF_CHECKED on that row and 0 on the
  // other five.
  for (const ViewItem& v :
       {ViewItem{L"&Secao", KvObject::Secao}, ViewItem{L"Secao &Verso", KvObject::SecaoVerso},
        ViewItem{L"&Esquerda", KvObject::Esquerda}, ViewItem{L"&Direita", KvObject::Direita},
        ViewItem{L"S&uperior", KvObject::Superior}, ViewItem{L"&Inferior", KvObject::Inferior}})
    add(items, v.name, &MenuGerarVista, static_cast<unsigned>(v.view),
        v.view == view ? MF_CHECKED : 0);
  popup(items, nullptr);
  add(items, L"&Link Dim", &MenuLinkDim, 0);
  member->close();
  return 1;
}

// Links dimensions one after another until a pick fails or is cancelled. The number in the prompt
// rises only after a successful link, so when the second link is refused the prompt asks for "cota
// 2" again.
void LinkDimsToMember(AcDbObjectId id) {
  int count = 1;
  std::wstring prompt = L"\nSelecione a cota 1 para link com este objeto:\n";
  for (;;) {
    AcDbObjectId dim;
    int marker = 0;
    if (getObjectAndGsMarker(dim, marker, prompt.c_str()) != Acad::eOk) return;
    AcApDocument* doc = acDocManager->curDocument();
    // The lock is taken after the pick and released before the next one, so the document isn't
    // held while the user is choosing. The result is kept because only a lock that was granted may
    // be released.
    const bool locked =
        doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForWrite) == Acad::eOk) {
      if (member->LinkDim(dim) == Acad::eOk) ++count;
      member->close();
    }
    if (locked) acDocManager->unlockDocument(doc);
    prompt = L"\nSelecione a cota " + std::to_wstring(count) + L" para link com este objeto:\n";
  }
}
