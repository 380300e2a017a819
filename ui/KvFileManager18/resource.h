#pragma once
// Resource ids of the file manager library.
#define IDD_KVFILEMANAGER 4000
#define IDR_KVFILEMANAGER 4000
#define IDC_NOVO 5
#define IDC_SALVAR 3
#define IDC_ABRIR 4
#define IDC_SALVARCOMO 2
#define ID_KVFM_NOVO 32771
#define ID_KVFM_ABRIR 32772
#define ID_KVFM_SALVAR 32773
#define ID_KVFM_SALVARCOMO 32774
#define ID_KVFM_FECHAR 32775
