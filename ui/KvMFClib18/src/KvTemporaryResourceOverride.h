#pragma once
// For its lifetime the module state's instance and resource handles are cleared, so templates
// are looked up along the chain of extension modules, where the library's own are found.
#include "mfc/afxwin.h"

class CTemporaryResourceOverride {
 public:
  CTemporaryResourceOverride()
      : state_(AfxGetModuleState()),
        instance_(state_->m_hCurrentInstanceHandle),
        resource_(state_->m_hCurrentResourceHandle) {
    state_->m_hCurrentInstanceHandle = nullptr;
    state_->m_hCurrentResourceHandle = nullptr;
  }
  ~CTemporaryResourceOverride() {
    state_->m_hCurrentInstanceHandle = instance_;
    state_->m_hCurrentResourceHandle = resource_;
  }
  CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
  CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

 private:
  AFX_MODULE_STATE* state_;
  HINSTANCE instance_;
  HINSTANCE resource_;
};
