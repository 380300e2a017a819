#pragma once
// A combo box of the working drawing's layers, each with a swatch of its colour.
#include "ge/AcArray.h"
#include "mfc/afxcmn.h"

#include "KvMFClib18/KvMFClibExport.h"

class KVMFCLIB18_API CKvLayerComboBox : public CComboBoxEx {
 public:
  CKvLayerComboBox();
  ~CKvLayerComboBox() override;
  CKvLayerComboBox(const CKvLayerComboBox&) = delete;
  CKvLayerComboBox& operator=(const CKvLayerComboBox&) = delete;

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CComboBoxEx::WindowProc(message, wParam, lParam);
  }

  // Empties the list and lists every layer, sorted by name; nothing when the layer table
  // cannot be read.
  void fillLayerList();
  // A black one-pixel frame around the colour.
  void setBitmapColor(HBITMAP bitmap, COLORREF color);
  // Ascending, character by character; equal names keep their order.
  void sortStringArray(AcArray<wchar_t*>& names);
  // The item whose text is the name, case-blind; CB_ERR when none.
  int findItemIndex(wchar_t* name);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  HMODULE morix_ = nullptr;
  CImageList images_;
};
