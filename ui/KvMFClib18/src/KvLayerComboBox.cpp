/*
 * Fills an extended combo box with the layers of the working database, sorted by name, with a
 * swatch in the layer's colour. Once the control has its window, the layer table is read for the
 * names, the names are sorted, and the layers are then looked up again by name for their colours.
 * Items refer to swatches by position, so the item list and the image list are emptied and
 * refilled together.
 */
#include "KvMFClib18/KvLayerComboBox.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "ed/HostDialogs.h"
#include "win/Gdi.h"
#include "win/Modules.h"

BEGIN_MESSAGE_MAP(CKvLayerComboBox, CComboBoxEx)
END_MESSAGE_MAP()

CKvLayerComboBox::CKvLayerComboBox() = default;

CKvLayerComboBox::~CKvLayerComboBox() {
  if (morix_) FreeLibrary(morix_);
}

void CKvLayerComboBox::PreSubclassWindow() {
  CComboBoxEx::PreSubclassWindow();
  fillLayerList();
}

void CKvLayerComboBox::fillLayerList() {
  // Loaded once and kept for later refills; the destructor releases it.
  if (!morix_) morix_ = LoadLibrary(L"KV_MorIX.dll");
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;

  // Emptied after the table has opened, so an earlier list survives a failed call.
  ResetContent();
  // Index -1 removes the whole set of images but keeps the list itself for reuse.
  if (images_.GetSafeHandle())
    images_.Remove(-1);
  else if (images_.Create(16, 15, ILC_COLORDDB, 1, 1))
    images_.SetBkColor(CLR_DEFAULT);

  AcArray<wchar_t*> names;
  AcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
      ACHAR* name = nullptr;
      if (record->getName(name) == Acad::eOk) names.append(name);
      record->close();
    }
    delete it;
  }
  sortStringArray(names);

  for (int p = 0; p < names.length(); ++p) {
    AcDbSymbolTableRecord* record = nullptr;
    // Stands when the layer cannot be opened again by its name.
    int colorIndex = 7;
    if (table->getAt(names[p], record, AcDb::kForRead) == Acad::eOk) {
      colorIndex = static_cast<AcDbLayerTableRecord*>(record)->color().colorIndex();
      record->close();
    }
    COLORREF rgb = acedGetRGB(colorIndex);
    if (HBITMAP swatch = morix_ ? LoadBitmap(morix_, L"KVB_COLORS") : nullptr) {
      setBitmapColor(swatch, rgb);
      images_.Add(swatch, CLR_DEFAULT);
      DeleteObject(swatch);  // the image list keeps its own copy
    }
    COMBOBOXEXITEM item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = p;
    item.pszText = names[p];
    item.iImage = item.iSelectedImage = p;
    item.lParam = p;
    InsertItem(&item);
  }
  // The names had to live until now, since both the lookup and the item texts read them.
  for (int p = 0; p < names.length(); ++p) acutDelString(names[p]);
  table->close();
  SetImageList(&images_);
}

void CKvLayerComboBox::setBitmapColor(HBITMAP bitmap, COLORREF color) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) {
      // The outermost pixels form a black frame: a 16 by 15 bitmap keeps 14 by 13 pixels of the
      // layer's colour.
      bool border = x == 0 || y == 0 || x == bm.bmWidth - 1 || y == bm.bmHeight - 1;
      SetPixel(dc, x, y, border ? RGB(0, 0, 0) : color);
    }
  // The bitmap must leave the device context before the caller adds it to the image list and
  // deletes it.
  SelectObject(dc, old);
  DeleteDC(dc);
}

void CKvLayerComboBox::sortStringArray(AcArray<wchar_t*>& names) {
  std::vector<wchar_t*> v(names.asArrayPtr(), names.asArrayPtr() + names.length());
  // Compares character codes, so "Z" sorts before "a".
  std::stable_sort(v.begin(), v.end(),
                   [](const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) < 0; });
  for (int i = 0; i < names.length(); ++i) names[i] = v[static_cast<std::size_t>(i)];
}

// Searches from the top of the list for the whole name; the answer is -1 when it is not there.
int CKvLayerComboBox::findItemIndex(wchar_t* name) {
  return static_cast<int>(
      SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)));
}
