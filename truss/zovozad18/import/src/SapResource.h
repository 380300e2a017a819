#pragma once
// The resources of the box association dialogs.
#define IDD_SAPCONFIG 4000
#define IDB_CAIXA_DOBRADO 4001
#define IDB_CAIXA_ENRIJECIDO 4002
#define IDB_BOX 4003
#define IDD_BOXASSOC 4004
#define IDC_SAP_AUTOMATICA 4000
#define IDC_SAP_MANUAL 4001
#define IDC_SAP_COMBO 4010
#define IDC_SAP_FIGURA 4012
#define IDC_BOX_OK 4017
#define IDC_BOX_LISTA 4018
#define IDC_BOX_FIGURA 4019
