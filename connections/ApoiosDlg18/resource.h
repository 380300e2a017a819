#pragma once
// Resource and control ids of the end-plate connection. Some numbers are both a control and a
// resource (9039 is an edit and an icon, 9074 and 9075 radio buttons and bitmaps, 9049 an edit
// and the settings dialog): the resource kinds keep them apart.

// Dialogs.
#define IDD_APOIO2 9033
#define IDD_CFGAPOIO2 9049

// Bitmaps of the end-plate dialog's picture: fewer than four bolts without and with
// stiffeners, four or more without and with stiffeners.
#define IDB_APOIO2_2 9032
#define IDB_APOIO2_2N 9075
#define IDB_APOIO2_4 9073
#define IDB_APOIO2_4N 9074

// Icons: the dialog's own and its four toolbar buttons.
#define IDI_APOIO2 9023
#define IDI_LIMPAR 9039
#define IDI_ABRIR 9041
#define IDI_SALVAR 9042
#define IDI_CONFIG 9043

// Controls of the end-plate dialog.
#define IDC_ESP_NERVURA 9077
#define IDC_NERVURAS 9076
#define IDC_FURO_REDONDO 9075
#define IDC_FURO_OBLONGO 9074
#define IDC_AF1 9039
#define IDC_AF2 9045
#define IDC_AF3 9046
#define IDC_AF4 9047
#define IDC_BOM 9056
#define IDC_DIAMETRO 9051
#define IDC_ESP_CHAPA 9049
#define IDC_ALT_AUTOMATICA 9122
#define IDC_ALT_MANUAL 9123
#define IDC_ALT_NERVURA 9128
#define IDC_NUM_PARAFUSOS 9050
#define IDC_LBL_ESP_NERVURA 9080
#define IDC_FIGURA 9134
#define IDC_LIMPAR 9114
#define IDC_ABRIR 9115
#define IDC_SALVAR 9116
#define IDC_CONFIG 9053

// Controls of the settings dialog (9039, 9045, 9046 and 9047 are the multipliers there).
#define IDC_SPIN_PERC 9126
#define IDC_PERC_ALTURA 9127
#define IDC_FOLGA_FURO 9120
#define IDC_FOLGA_NERVURA 9129
#define IDC_RECORTE_SOLDA 9130
#define IDC_BORDA_NERVURA 9132
#define IDC_DIM_CORRENTE 9136
#define IDC_DIM_ESTILO 9135
