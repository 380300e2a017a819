#pragma once
// The demand-load entries of the suite's plug-ins under each treated release's
// "Applications" key: written when installing, deleted when uninstalling.
#include "KvRegistro.h"

class KvDemandLoad {
 public:
  // productKeys: per release, "SOFTWARE\Autodesk\AutoCAD\<release>\<product key>", or empty
  // for a release that is not treated.
  KvDemandLoad(const CString* productKeys, int releases, const CString& root, BOOL uninstall,
               KvFalhasRegistro& falhas);
  // The whole table, in its order.
  void Executa();

  void SetLoadCtrls(LPCWSTR app, DWORD value);
  void SetLoader(LPCWSTR app, LPCWSTR path);
  void AddCommand(LPCWSTR app, LPCWSTR global, LPCWSTR local);

 private:
  CString ChaveDoApp(int release, LPCWSTR app) const;
  // Creates or opens the key; null, with the failure recorded, when it cannot.
  HKEY AbreChave(const CString& key);
  void SetValor(HKEY key, const CString& path, LPCWSTR name, DWORD type, const BYTE* data,
                DWORD size);
  void ApagaEntrada(const CString& key);
  // The key's subkeys depth first, then the key; false when one of them stayed.
  bool ApagaArvore(HKEY parent, const CString& parentPath, const CString& name);

  const CString* m_productKeys;
  int m_releases;
  CString m_root;
  BOOL m_uninstall;
  KvFalhasRegistro& m_falhas;
};

// The number of entries of the table (the test of a complete registration counts them).
int KvDemandLoadEntryCount();
