#pragma once
// For its lifetime, templates are looked up through the chain of extension libraries, where
// the library's own dialogs are found, whatever module the caller made current.
#include "mfc/afxwin.h"

class CTemporaryResourceOverride {
 public:
  CTemporaryResourceOverride()
      : m_state(AfxGetModuleState()),
        m_instance(m_state->m_hCurrentInstanceHandle),
        m_resource(m_state->m_hCurrentResourceHandle) {
    m_state->m_hCurrentInstanceHandle = nullptr;
    m_state->m_hCurrentResourceHandle = nullptr;
  }
  ~CTemporaryResourceOverride() {
    m_state->m_hCurrentInstanceHandle = m_instance;
    m_state->m_hCurrentResourceHandle = m_resource;
  }
  CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
  CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

 private:
  AFX_MODULE_STATE* m_state;
  HINSTANCE m_instance;
  HINSTANCE m_resource;
};
