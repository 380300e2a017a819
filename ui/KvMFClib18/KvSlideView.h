#pragma once
// Windows that show a slide: rendered once into a bitmap of the window's size when loaded,
// painted by copying. The button asks for the next picture on a left click and the previous
// one on a right click.
#include "mfc/afxwin.h"

#include "KvMFClib18/KvMFClibExport.h"

class KvAcSlide;

class KVMFCLIB18_API KvSlideViewCtrl : public CWnd {
 public:
  KvSlideViewCtrl();
  ~KvSlideViewCtrl() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CWnd::WindowProc(message, wParam, lParam);
  }

  // A slide file or "<library>(<slide>)"; 1 when read and drawn, else 0 and the picture stays.
  int LoadSlide(const wchar_t* name);
  // A slide held as a resource of the module, by name and type.
  int LoadSlide(HINSTANCE module, const wchar_t* name, const wchar_t* type);
  void OnPaint();
  void OnDestroy();

  static void AfxSetResourceHandle(HINSTANCE instance);
  static HINSTANCE AfxGetResourceHandle();

 protected:
  CBitmap* m_bitmap = nullptr;
  DECLARE_MESSAGE_MAP()

 private:
  int render(const KvAcSlide& slide);
};

class KVMFCLIB18_API KvSlideViewButton : public KvSlideViewCtrl {
 public:
  KvSlideViewButton() = default;
  ~KvSlideViewButton() override = default;
  virtual void prev() {}
  virtual void next() {}

  void OnLButtonDown(UINT flags, CPoint p);
  void OnLButtonDblClk(UINT flags, CPoint p) { OnLButtonDown(flags, p); }
  void OnLButtonUp(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonDblClk(UINT flags, CPoint p) { OnRButtonDown(flags, p); }
  void OnRButtonUp(UINT flags, CPoint p);

 protected:
  int m_left = 0;
  int m_right = 0;
  DECLARE_MESSAGE_MAP()
};
