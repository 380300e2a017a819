// The picker's kind combo box and slide.
#include <cwchar>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "win/Environment.h"
#include "win/Modules.h"

namespace {
constexpr int kKinds = 36;
}  // namespace

// ---- Kinds with their icons -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvPerfComboBox, CComboBoxEx)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

CKvPerfComboBox::CKvPerfComboBox() {
  m_images.Create(16, 15, ILC_MASK, 1, 1);
  m_images.SetBkColor(CLR_NONE);
  // The icons live in the foundation library; without it the list shows texts only.
  m_morix = LoadLibrary(L"KV_MorIX.dll");
  if (!m_morix) return;
  for (int kind = 1; kind <= kKinds; ++kind) {
    HBITMAP bitmap = LoadBitmap(m_morix, GetIconNameSmall(kind));
    if (!bitmap) continue;
    // Pixels of this grey become transparent through the image list's mask.
    m_images.Add(bitmap, RGB(192, 192, 192));
    DeleteObject(bitmap);
  }
}

CKvPerfComboBox::~CKvPerfComboBox() {
  // The image list holds copies of the icons, so the library can go first.
  if (m_morix) FreeLibrary(m_morix);
  m_images.DeleteImageList();
}

// With a coordinator the order is its business: it checks the kinds, may refuse them, and fills
// this list through LoadListEx. Without one the list is filled directly and unchecked.
void CKvPerfComboBox::LoadList(int* kinds, unsigned count) {
  if (m_coord)
    m_coord->setPerfOrder(kinds, count);
  else
    LoadListEx(kinds, count);
}

// A null array lists the kinds 1 to 36 in their own order, whatever the count.
void CKvPerfComboBox::LoadListEx(const int* kinds, unsigned count) {
  if (!m_hWnd) return;
  ResetContent();
  SetImageList(&m_images);
  const unsigned n = kinds ? count : static_cast<unsigned>(kKinds);
  for (unsigned i = 0; i < n; ++i) {
    const int kind = kinds ? kinds[i] : static_cast<int>(i) + 1;
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = static_cast<INT_PTR>(i);
    item.pszText = const_cast<LPWSTR>(GetPerfText(kind));
    // Kinds count from 1 and images from 0, so kind 5 shows image 4.
    item.iImage = item.iSelectedImage = kind - 1;
    InsertItem(&item);
  }
}

void CKvPerfComboBox::OnSelchange() {
  // With nothing selected the index is -1, which the coordinator refuses.
  if (m_coord) m_coord->setIndex(GetCurSel());
}

// ---- The slide of the kind --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvPerfSlideCtrl, KvSlideViewButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CKvPerfSlideCtrl::PreSubclassWindow() {
  SetSlide(m_kind);
  KvSlideViewButton::PreSubclassWindow();
}

// Names a slide inside the library rezuvid.slb in the support folder. Without the environment
// variable it answers 0 and the present picture stays.
int CKvPerfSlideCtrl::SetSlide(int kind) {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (!root) return 0;
  const int stud = m_coord ? m_coord->isStudBoltEnabled() : 0;
  CString path;
  path.Format(L"%s\\support\\rezuvid(%s)", root, GetSlideName(kind, stud));
  return LoadSlide(path);
}

// A coordinator decides about the request and calls SetPerfilEx back when the kind changes. On its
// own the control accepts 0 to 36.
int CKvPerfSlideCtrl::SetPerfil(int kind) {
  if (m_coord) return m_coord->setPerfil(kind);
  if (kind < 0 || kind > kKinds) return 0;
  SetPerfilEx(kind);
  return 1;
}

// Shows the kind without telling the coordinator, which calls this itself; asking it from here
// would send the request round in a circle.
void CKvPerfSlideCtrl::SetPerfilEx(int kind) {
  m_kind = kind;
  SetSlide(kind);
}

// On its own the control wraps from 36 to 1; prev goes from 1, and from 0, to 36.
void CKvPerfSlideCtrl::next() {
  if (m_coord) return m_coord->next();
  SetPerfilEx(m_kind + 1 > kKinds ? 1 : m_kind + 1);
}

void CKvPerfSlideCtrl::prev() {
  if (m_coord) return m_coord->prev();
  SetPerfilEx(m_kind - 1 < 1 ? kKinds : m_kind - 1);
}
